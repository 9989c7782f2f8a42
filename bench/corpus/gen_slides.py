#!/usr/bin/python3
"""Slide decks with dark themes: light text on dark pages, titles on a
coloured bar; drawn by LaTeX's beamer and by LibreOffice Impress.

    gen_slides.py OUT_ROOT      (writes OUT_ROOT/slide)
"""
import os
import re
import sys
import tempfile

import latex
import odp
import soffice
from describe import SKIPPED_SECTIONS, Pool, document, truth_blocks, write_outputs

CLASS = "slide"
BEAMER = latex.Profile("beamer", "beamer", "aspectratio=169", front="beamer", preamble=r"""
\setbeamertemplate{navigation symbols}{}
\setbeamercolor{background canvas}{bg=black!85!blue}
\setbeamercolor{normal text}{fg=white}
\setbeamercolor{frametitle}{fg=white,bg=teal!70!black}
\setbeamercolor{title}{fg=white}
\setbeamercolor{author}{fg=white}
\setbeamercolor{itemize item}{fg=orange}
\usebeamercolor[fg]{normal text}
""")


def sentences(pool, n):
    """Short sentences of README prose, one bullet each."""
    out = []
    while len(out) < n:
        for s in re.split(r"(?<=[.!?])\s+", pool.paragraph()):
            if 6 <= len(s.split()) <= 18 and len(out) < n:
                out.append(s)
    return out


def describe(n, pool):
    _, sections = pool.manual(min_terms=2)
    titles = [t.title() if t.isupper() else t for t, _ in sections if t.upper() not in SKIPPED_SECTIONS][:3]
    summaries = [p[3][0].upper() + p[3][1:] for p in pool.packages(9)]
    blocks = [{"k": "title", "text": summaries.pop()}, {"k": "authors", "lines": ["Tarnwick systems seminar"]}]
    for k in range(7):
        title = titles[k] if k < len(titles) else summaries.pop()
        body = [{"k": "list", "ordered": False, "items": sentences(pool, 3 + k % 2)}]
        if k % 3 == 2:
            body = [{"k": "p", "text": " ".join(sentences(pool, 2))}] + body[:1]
            body[1]["items"] = body[1]["items"][:2]
        blocks.append({"k": "slide", "title": title, "blocks": body})
    return document(f"deck{n + 1}", CLASS, blocks)


def main(out_dir, count=3):
    descs = [describe(n, Pool(f"slides-{n}")) for n in range(count)]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="qv-odp-") as work:
        files = []
        for d in descs:
            latex.render(d, BEAMER, out_dir)
            path = os.path.join(work, f"{d['id']}__impress.fodp")
            with open(path, "w", encoding="utf-8") as f:
                f.write(odp.document(d))
            files.append(path)
        soffice.convert(files, out_dir, "pdf")
    for d in descs:
        write_outputs(d, "impress", out_dir, truth_blocks(d))


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
