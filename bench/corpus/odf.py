"""Renders a document description as a flat OpenDocument text (.fodt) that
LibreOffice prints (see soffice.py); the truth is the description's.

Options (a dict):
  headings   "outline" (heading paragraphs with outline levels, which become
             bookmarks and H1-H6 tags) or "bold" (bold lines of the body's
             size in ordinary paragraphs: nothing marks them as headings)
  columns    the number of text columns of the body (forms use two)
  font       the body font
  header     running header text (with a page number in the footer)
"""
import base64
import os
import tempfile
from xml.sax.saxutils import escape

import soffice
from describe import CHECKBOX, truth_blocks, write_outputs

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'xmlns:xlink="http://www.w3.org/1999/xlink" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
      'xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0" '
      'office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text"')


def t(s):
    """Text content: XML-escaped, runs of spaces kept."""
    out, k = [], 0
    s = escape(s)
    while k < len(s):
        if s[k] == " " and k + 1 < len(s) and s[k + 1] == " ":
            n = len(s[k:]) - len(s[k:].lstrip(" "))
            out.append(" " + f'<text:s text:c="{n - 1}"/>')
            k += n
        else:
            out.append(s[k])
            k += 1
    return "".join(out)


# lang -> (Asian or complex script, language, country, font) for the
# scripts LibreOffice sets apart from Latin text
SCRIPT_LANGS = {"ar": ("complex", "ar", "SA", "Noto Naskh Arabic"), "fa": ("complex", "fa", "IR", "Noto Naskh Arabic"),
                "he": ("complex", "he", "IL", "David CLM"), "zh": ("asian", "zh", "CN", "Noto Serif CJK SC"),
                "ja": ("asian", "ja", "JP", "Noto Serif CJK JP"), "ko": ("asian", "ko", "KR", "Noto Serif CJK KR")}
RTL = {"ar", "fa", "he"}


def language(opt):
    """Text and paragraph properties that set the document's language, its
    script's font and, for right-to-left scripts, the paragraphs' direction."""
    lang = opt.get("lang", "en")
    if lang not in SCRIPT_LANGS:
        return 'fo:language="en" fo:country="GB"', "", ""
    kind, code, country, font = SCRIPT_LANGS[lang]
    text = (f'fo:language="en" fo:country="GB" style:language-{kind}="{code}" style:country-{kind}="{country}" '
            f'style:font-name-{kind}="{font}"')
    para = 'style:writing-mode="rl-tb"' if lang in RTL else ""
    return text, para, f'<style:font-face style:name="{font}" svg:font-family="\'{font}\'"/>'


def styles(opt):
    font = opt.get("font", "Liberation Serif")
    lang_text, lang_para, lang_font = language(opt)
    # justified Arabic gets kashidas, which are not letters of the text
    align = "start" if opt.get("lang") in RTL else "justify"
    body = f'style:font-name="{font}" fo:font-size="11pt"'
    heading_sizes = {1: "20pt", 2: "15pt", 3: "13pt", 4: "11.5pt"}
    hs = "".join(
        f'<style:style style:name="Heading_20_{n}" style:display-name="Heading {n}" style:family="paragraph" '
        f'style:next-style-name="Text_20_body" style:default-outline-level="{n}">'
        f'<style:paragraph-properties fo:margin-top="0.35cm" fo:margin-bottom="0.2cm" fo:keep-with-next="always"/>'
        f'<style:text-properties style:font-name="Liberation Sans" fo:font-size="{size}" fo:font-weight="bold"/>'
        f'</style:style>' for n, size in heading_sizes.items())
    return f"""
<office:font-face-decls>
 <style:font-face style:name="{font}" svg:font-family="'{font}'"/>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"/>
 <style:font-face style:name="Liberation Mono" svg:font-family="'Liberation Mono'"/>
 <style:font-face style:name="DejaVu Sans" svg:font-family="'DejaVu Sans'"/>
 {lang_font}
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties {lang_para}/>
  <style:text-properties {body} {lang_text} fo:hyphenate="false"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.22cm" fo:text-align="{align}"/>
 </style:style>
 <style:style style:name="Title" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.3cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="24pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Author" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center"/>
 </style:style>
 {hs}
 <style:style style:name="BoldHead" style:family="paragraph" style:parent-style-name="Text_20_body">
  <style:paragraph-properties fo:margin-top="0.3cm" fo:text-align="start" fo:keep-with-next="always"/>
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="ItalicHead" style:family="paragraph" style:parent-style-name="BoldHead">
  <style:text-properties fo:font-weight="normal" fo:font-style="italic"/>
 </style:style>
 <style:style style:name="Code" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.22cm" fo:margin-left="0.5cm" fo:background-color="#f0f0f0"/>
  <style:text-properties style:font-name="Liberation Mono" fo:font-size="9pt"/>
 </style:style>
 <style:style style:name="Caption" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.1cm" fo:margin-bottom="0.3cm"/>
  <style:text-properties fo:font-size="10pt" fo:font-style="italic"/>
 </style:style>
 <style:style style:name="Term" style:family="paragraph">
  <style:paragraph-properties fo:keep-with-next="always"/>
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Definition" style:family="paragraph" style:parent-style-name="Text_20_body">
  <style:paragraph-properties fo:margin-left="1cm"/>
 </style:style>
 <style:style style:name="Cell" style:family="paragraph">
  <style:text-properties fo:font-size="10pt"/>
 </style:style>
 <style:style style:name="HeadCell" style:family="paragraph">
  <style:text-properties fo:font-size="10pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Band" style:family="paragraph">
  <style:paragraph-properties fo:background-color="#1f5f7a" fo:padding="0.2cm" fo:margin-bottom="0.3cm"/>
  <style:text-properties fo:color="#ffffff" style:font-name="Liberation Sans" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="BandHead" style:family="paragraph" style:parent-style-name="Band">
  <style:text-properties fo:font-size="16pt"/>
 </style:style>
 <style:style style:name="Field" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.3cm" fo:border-bottom="0.5pt solid #000000"/>
 </style:style>
 <style:style style:name="Check" style:family="paragraph">
  <style:paragraph-properties fo:margin-left="0.5cm"/>
 </style:style>
 <style:style style:name="Header" style:family="paragraph">
  <style:text-properties fo:font-size="9pt" fo:font-style="italic"/>
 </style:style>
 <style:style style:name="Footer" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center"/>
  <style:text-properties fo:font-size="9pt"/>
 </style:style>
 <text:list-style style:name="Bullets">
  <text:list-level-style-bullet text:level="1" text:bullet-char="\u2022">
   <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
    <style:list-level-label-alignment text:label-followed-by="listtab" fo:text-indent="-0.5cm" fo:margin-left="1cm"/>
   </style:list-level-properties>
  </text:list-level-style-bullet>
 </text:list-style>
 <text:list-style style:name="Numbers">
  <text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1">
   <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
    <style:list-level-label-alignment text:label-followed-by="listtab" fo:text-indent="-0.6cm" fo:margin-left="1cm"/>
   </style:list-level-properties>
  </text:list-level-style-number>
 </text:list-style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="Page">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.5cm"
    fo:margin-bottom="1.5cm" fo:margin-left="2.2cm" fo:margin-right="2.2cm"/>
  <style:header-style><style:header-footer-properties fo:min-height="0.6cm" fo:margin-bottom="0.4cm"/></style:header-style>
  <style:footer-style><style:header-footer-properties fo:min-height="0.6cm" fo:margin-top="0.4cm"/></style:footer-style>
 </style:page-layout>
 <style:style style:name="Columns" style:family="section">
  <style:section-properties><style:columns fo:column-count="{opt.get('columns', 1)}" fo:column-gap="0.8cm"/>
  </style:section-properties>
 </style:style>
 <style:style style:name="Box" style:family="graphic">
  <style:graphic-properties style:wrap="none" style:vertical-pos="top" style:vertical-rel="paragraph"
    style:horizontal-pos="center" style:horizontal-rel="paragraph" fo:border="1pt solid #1f5f7a"
    draw:auto-grow-width="false" draw:auto-grow-height="true"
    fo:background-color="#eef4f7" fo:padding="0.25cm"/>
 </style:style>
 <style:style style:name="Picture" style:family="graphic">
  <style:graphic-properties style:wrap="none" style:vertical-pos="top" style:vertical-rel="paragraph"
    style:horizontal-pos="center" style:horizontal-rel="paragraph"/>
 </style:style>
 <style:style style:name="Grid" style:family="table-cell">
  <style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.08cm"/>
 </style:style>
 <style:style style:name="HeadGrid" style:family="table-cell">
  <style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.08cm" fo:background-color="#d9e2ea"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="Page">
  <style:header><text:p text:style-name="Header">{t(opt.get('header', ''))}</text:p></style:header>
  <style:footer><text:p text:style-name="Footer"><text:page-number text:select-page="current"/></text:p></style:footer>
 </style:master-page>
</office:master-styles>"""


def figure_svg(labels):
    """The drawing of a figure block: labelled boxes and a small bar chart."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="400" height="170" viewBox="0 0 400 170">',
             '<g font-family="Liberation Sans" font-size="12">']
    for k, lab in enumerate(labels[:3]):
        x = 10 + k * 130
        parts.append(f'<rect x="{x}" y="10" width="100" height="34" fill="#dbe8f5" stroke="#000"/>')
        parts.append(f'<text x="{x + 50}" y="32" text-anchor="middle">{escape(lab)}</text>')
        if k:
            parts.append(f'<line x1="{x - 30}" y1="27" x2="{x}" y2="27" stroke="#000"/>')
    for k, lab in enumerate(labels[3:]):
        h = 20 + (k * 37) % 60
        x = 40 + k * 60
        parts.append(f'<rect x="{x}" y="{140 - h}" width="36" height="{h}" fill="#f0a040"/>')
        parts.append(f'<text x="{x + 18}" y="158" text-anchor="middle">{escape(lab)}</text>')
    parts.append('<line x1="30" y1="140" x2="380" y2="140" stroke="#000"/></g></svg>')
    return "".join(parts)


class Writer:
    def __init__(self, opt):
        self.opt = opt
        self.counters = {"figure": 0, "table": 0}
        self.frames = 0

    def para(self, style, text, notes=None):
        body, last = [], 0
        for n, (at, note) in enumerate(sorted(notes or [])):
            body.append(t(text[last:at]))
            body.append(f'<text:note text:id="n{id(note)}{n}" text:note-class="footnote"><text:note-citation>'
                        f'</text:note-citation><text:note-body><text:p text:style-name="Footer">{t(note)}'
                        f'</text:p></text:note-body></text:note>')
            last = at
        body.append(t(text[last:]))
        return f'<text:p text:style-name="{style}">{"".join(body)}</text:p>'

    def heading(self, level, text):
        if self.opt.get("headings", "outline") == "bold":
            return self.para("BoldHead" if level < 3 else "ItalicHead", text)
        return (f'<text:h text:style-name="Heading_20_{level}" text:outline-level="{level}">'
                f'{t(text)}</text:h>')

    def table(self, b):
        ncols = len(b["align"])
        self.counters["table"] += 1
        out = []
        if b.get("caption"):
            out.append(self.para("Caption", f"Table {self.counters['table']}: {b['caption']}"))
        out.append(f'<table:table table:name="Table{self.counters["table"]}">'
                   f'<table:table-column table:number-columns-repeated="{ncols}"/>')
        covered = set()
        rows = []
        for r, row in enumerate(b["rows"]):
            cells, c, it = [], 0, iter(row)
            while c < ncols:
                if (r, c) in covered:
                    cells.append("<table:covered-table-cell/>")
                    c += 1
                    continue
                cell = next(it)
                cs, rs = cell.get("cs", 1), cell.get("rs", 1)
                head = r < b["head"]
                span = (f' table:number-columns-spanned="{cs}"' if cs > 1 else "") + \
                       (f' table:number-rows-spanned="{rs}"' if rs > 1 else "")
                lines = cell["t"].split("\n")
                paras = "".join(self.para("HeadCell" if head else "Cell", ln) for ln in lines)
                cells.append(f'<table:table-cell table:style-name="{"HeadGrid" if head else "Grid"}"'
                             f' office:value-type="string"{span}>{paras}</table:table-cell>')
                cells += ["<table:covered-table-cell/>"] * (cs - 1)
                for dr in range(1, rs):
                    for dc in range(cs):
                        covered.add((r + dr, c + dc))
                c += cs
            rows.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
        head = b["head"]
        if head:
            out.append("<table:table-header-rows>" + "".join(rows[:head]) + "</table:table-header-rows>")
        out += rows[head:]
        out.append("</table:table>")
        return "".join(out)

    def figure(self, b):
        self.counters["figure"] += 1
        self.frames += 1
        svg = base64.b64encode(figure_svg(b["labels"]).encode()).decode()
        return (f'<text:p text:style-name="Standard"><draw:frame draw:style-name="Picture" draw:name="Figure{self.frames}" '
                f'text:anchor-type="paragraph" svg:width="12cm" svg:height="5.1cm">'
                f'<draw:image loext:mime-type="image/svg+xml"><office:binary-data>{svg}</office:binary-data>'
                f'</draw:image></draw:frame></text:p>'
                + self.para("Caption", f"Figure {self.counters['figure']}: {b['caption']}"))

    def box(self, b):
        self.frames += 1
        inner = "".join(self.block(x) for x in b["blocks"])
        width = "16.4cm" if self.opt.get("columns", 1) == 1 else "7.8cm"
        return (f'<text:p text:style-name="Standard"><draw:frame draw:style-name="Box" draw:name="Box{self.frames}" '
                f'text:anchor-type="paragraph" svg:width="{width}"><draw:text-box fo:min-height="1cm">{inner}'
                f'</draw:text-box></draw:frame></text:p>')

    def block(self, b):
        k = b["k"]
        if k == "title":
            return self.para("Title", b["text"])
        if k == "authors":
            return "".join(self.para("Author", x) for x in b["lines"])
        if k == "abstract":
            return self.heading(2, "Abstract") + self.para("Text_20_body", b["text"])
        if k == "h":
            return self.heading(b["level"], b["text"])
        if k == "p":
            return self.para("Text_20_body", b["text"], b.get("notes"))
        if k == "list":
            style = "Numbers" if b["ordered"] else "Bullets"
            return (f'<text:list text:style-name="{style}">'
                    + "".join(f"<text:list-item>{self.para('Text_20_body', i)}</text:list-item>" for i in b["items"])
                    + "</text:list>")
        if k == "dl":
            return "".join(self.para("Term", term) + self.para("Definition", d) for term, d in b["items"])
        if k == "code":
            return ('<text:p text:style-name="Code">'
                    + "<text:line-break/>".join(t(line) for line in b["lines"]) + "</text:p>")
        if k == "table":
            return self.table(b)
        if k == "figure":
            return self.figure(b)
        if k == "band":
            return self.para("BandHead" if b.get("level") else "Band", b["text"])
        if k == "box":
            return self.box(b)
        if k == "field":
            return self.para("Field", b["label"])
        if k == "choice":
            return self.para("Text_20_body", b["question"]) + "".join(
                self.para("Check", f"{CHECKBOX} {o}") for o in b["options"])
        raise ValueError(f"LibreOffice writer cannot draw {k!r} blocks")

    def document(self, desc):
        body = "".join(self.block(b) for b in desc["blocks"])
        if self.opt.get("columns", 1) > 1:
            body = f'<text:section text:style-name="Columns" text:name="Body">{body}</text:section>'
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document {NS}>'
                f'<office:meta><dc:title xmlns:dc="http://purl.org/dc/elements/1.1/">{t(desc["title"])}'
                f'</dc:title></office:meta>'
                f'{styles(self.opt)}<office:body><office:text>{body}</office:text></office:body></office:document>\n')


def write(desc, path, opt):
    with open(path, "w", encoding="utf-8") as f:
        f.write(Writer(opt).document(desc))


# producer -> what LibreOffice prints the document as
PRODUCERS = {"lo-tagged": ["tagged-pdf"], "lo-untagged": ["pdf"], "lo-docx": ["docx", "pdf"]}


def render_all(descs, out_dir, opt, producers):
    """Every description printed by each producer (one LibreOffice start per
    producer and step); writes the PDFs and their truths into out_dir."""
    os.makedirs(out_dir, exist_ok=True)
    for prod in producers:
        with tempfile.TemporaryDirectory(prefix="qv-odf-") as work:
            files = []
            for d in descs:
                path = os.path.join(work, f"{d['id']}__{prod}.fodt")
                write(d, path, dict(opt, **d.get("odf", {})))
                files.append(path)
            steps = PRODUCERS[prod]
            for step in steps[:-1]:
                files = soffice.convert(files, work, step)
            soffice.convert(files, out_dir, steps[-1])
        for d in descs:
            write_outputs(d, prod, out_dir, truth_blocks(d))
