#!/usr/bin/python3
"""Documents in Arabic, Persian, Hebrew, Chinese, Japanese and Korean, from
translated messages whose logical order is known: headings, paragraphs
(Latin words and numbers inside right-to-left text as the translators
wrote them), a list and a table of country codes and names. Drawn by
LibreOffice (tagged and untagged, the language set in the document) and by
XeLaTeX (polyglossia and bidi; XeTeX's CJK line breaking). The truth carries the language.

    gen_scripts.py OUT_ROOT     (writes OUT_ROOT/script)
"""
import os
import random
import sys

import latex
import odf
from describe import document
from texts import country_names, native_messages

CLASS = "script"
RTL_FONTS = {"ar": ("arabic", "Arabic", "Noto Naskh Arabic"), "fa": ("persian", "Arabic", "Noto Naskh Arabic"),
             "he": ("hebrew", "Hebrew", "David CLM")}
CJK_FONTS = {"zh": "Noto Serif CJK SC", "ja": "Noto Serif CJK JP", "ko": "Noto Serif CJK KR"}


def xelatex_profile(lang):
    pre = r"\usepackage{fontspec}" + "\n"
    if lang in RTL_FONTS:
        name, script, font = RTL_FONTS[lang]
        pre += (r"\setmainfont{Noto Serif}\usepackage{polyglossia}\setmainlanguage{" + name + r"}\setotherlanguage{english}"
                + "\n" + r"\newfontfamily" + "\\" + name + "font[Script=" + script + "]{" + font + "}")
        return latex.Profile("xelatex", "article", "a4paper,11pt", engine="xelatex", preamble=pre,
                             latin_runs=r"\textenglish")
    # XeTeX's own line breaking between CJK characters (xeCJK needs ctex,
    # which is not installed); the CJK font has the Latin letters too.
    pre += (r"\setmainfont{" + CJK_FONTS[lang] + r'}\XeTeXlinebreaklocale "' + lang + '"'
            + r"\XeTeXlinebreakskip=0pt plus 1pt")
    return latex.Profile("xelatex", "article", "a4paper,11pt", engine="xelatex", preamble=pre)


def describe(lang, n):
    rng = random.Random(f"script-{lang}-{n}")
    sentences, labels = native_messages(lang)
    sentences, labels = rng.sample(sentences, len(sentences)), rng.sample(labels, 40)
    joiner = "" if lang in ("zh", "ja") else " "

    def para(k):
        return {"k": "p", "text": joiner.join(sentences.pop() for _ in range(k))}

    countries = rng.sample(country_names(lang), 6)
    blocks = [{"k": "title", "text": labels.pop()},
              {"k": "h", "level": 2, "text": labels.pop()}, para(4), para(3),
              {"k": "list", "ordered": False, "items": [labels.pop() for _ in range(4)]},
              {"k": "h", "level": 2, "text": labels.pop()}, para(3),
              {"k": "table", "caption": None, "head": 1, "align": ["l", "l"],
               "rows": [[{"t": "ISO 3166-1"}, {"t": labels.pop()}]] + [[{"t": c}, {"t": name}] for c, name in countries]},
              para(4),
              {"k": "h", "level": 2, "text": labels.pop()}, para(3), para(4),
              {"k": "list", "ordered": True, "items": [sentences.pop() for _ in range(3)]}]
    return document(f"script-{lang}{n + 1}", CLASS, blocks, lang=lang, odf={"lang": lang})


def main(out_dir, langs=("ar", "fa", "he", "zh", "ja", "ko")):
    descs = [describe(lang, n) for lang in langs for n in range(2 if lang in ("ar", "ja") else 1)]
    for d in descs:
        latex.render(d, xelatex_profile(d["lang"]), out_dir)
    odf.render_all(descs, out_dir, {}, ["lo-tagged", "lo-untagged"])


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
