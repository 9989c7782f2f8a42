"""Renders a slide deck description as a flat OpenDocument presentation
(.fodp) with a dark theme: light text on a dark page, the titles on a
coloured bar."""
from odf import t

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
      'xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" '
      'office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.presentation"')

STYLES = """
<office:styles>
 <style:default-style style:family="graphic">
  <style:paragraph-properties fo:language="en" fo:country="GB"/>
 </style:default-style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="PM1">
  <style:page-layout-properties fo:margin-top="0cm" fo:margin-bottom="0cm" fo:margin-left="0cm"
    fo:margin-right="0cm" fo:page-width="28cm" fo:page-height="15.75cm" style:print-orientation="landscape"/>
 </style:page-layout>
 <style:style style:name="dp1" style:family="drawing-page">
  <style:drawing-page-properties draw:fill="solid" draw:fill-color="#141b2d" presentation:background-visible="true"
    presentation:background-objects-visible="true"/>
 </style:style>
 <style:style style:name="bar" style:family="graphic">
  <style:graphic-properties draw:fill="solid" draw:fill-color="#2a7f8f" draw:stroke="none"/>
 </style:style>
 <style:style style:name="plain" style:family="graphic">
  <style:graphic-properties draw:fill="none" draw:stroke="none" draw:textarea-vertical-align="top"/>
 </style:style>
 <style:style style:name="PTitle" style:family="paragraph">
  <style:text-properties fo:color="#ffffff" style:font-name="Liberation Sans" fo:font-family="'Liberation Sans'"
    fo:font-size="26pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="PBig" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center"/>
  <style:text-properties fo:color="#ffffff" fo:font-family="'Liberation Sans'" fo:font-size="34pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="PSub" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center"/>
  <style:text-properties fo:color="#c8d8e8" fo:font-family="'Liberation Sans'" fo:font-size="18pt"/>
 </style:style>
 <style:style style:name="PBody" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.25cm"/>
  <style:text-properties fo:color="#f0f0f0" fo:font-family="'Liberation Sans'" fo:font-size="17pt"/>
 </style:style>
 <text:list-style style:name="L1">
  <text:list-level-style-bullet text:level="1" text:bullet-char="\u25cf">
   <style:list-level-properties text:space-before="0cm" text:min-label-width="0.8cm"/>
   <style:text-properties fo:color="#f0a040" fo:font-size="60%"/>
  </text:list-level-style-bullet>
 </text:list-style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Dark" style:page-layout-name="PM1" draw:style-name="dp1"/>
</office:master-styles>"""


def frame(x, y, w, h, inner, style="plain", cls=None):
    c = f' presentation:class="{cls}"' if cls else ""
    return (f'<draw:frame draw:style-name="{style}"{c} svg:x="{x}cm" svg:y="{y}cm" svg:width="{w}cm" '
            f'svg:height="{h}cm"><draw:text-box>{inner}</draw:text-box></draw:frame>')


def body(blocks):
    out = []
    for b in blocks:
        if b["k"] == "list":
            out.append('<text:list text:style-name="L1">' + "".join(
                f'<text:list-item><text:p text:style-name="PBody">{t(i)}</text:p></text:list-item>'
                for i in b["items"]) + "</text:list>")
        elif b["k"] == "p":
            out.append(f'<text:p text:style-name="PBody">{t(b["text"])}</text:p>')
        else:
            raise ValueError(f"slides cannot draw {b['k']!r} blocks")
    return "".join(out)


def document(desc):
    pages = []
    title = next(b for b in desc["blocks"] if b["k"] == "title")["text"]
    authors = next((b["lines"] for b in desc["blocks"] if b["k"] == "authors"), [])
    pages.append(frame(2, 4.5, 24, 3.5, f'<text:p text:style-name="PBig">{t(title)}</text:p>')
                 + frame(2, 9, 24, 3, "".join(f'<text:p text:style-name="PSub">{t(a)}</text:p>' for a in authors)))
    for s in (b for b in desc["blocks"] if b["k"] == "slide"):
        pages.append('<draw:rect draw:style-name="bar" svg:x="0cm" svg:y="0.6cm" svg:width="28cm" svg:height="2.2cm"/>'
                     + frame(1.2, 0.8, 25.6, 1.8, f'<text:p text:style-name="PTitle">{t(s["title"])}</text:p>')
                     + frame(1.5, 3.4, 25, 11.8, body(s["blocks"])))
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document {NS}>{STYLES}'
            '<office:body><office:presentation>'
            + "".join(f'<draw:page draw:name="page{n + 1}" draw:master-page-name="Dark" draw:style-name="dp1">{p}'
                      '</draw:page>' for n, p in enumerate(pages))
            + "</office:presentation></office:body></office:document>\n")
