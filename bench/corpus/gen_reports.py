#!/usr/bin/python3
"""Reports from LibreOffice: a title, headings on white-on-colour bands and
in the outline, paragraphs with footnotes, a framed text box beside the
flow, tables with header rows and spans, a drawing with labels and its
caption, lists; printed as a tagged and as an untagged PDF.

    gen_reports.py OUT_ROOT     (writes OUT_ROOT/report)
"""
import os
import sys

import odf
from describe import Pool, document
from gen_papers import package_table
from texts import licence_paragraphs

CLASS = "report"
LICENCES = ["GPL-3", "GFDL-1.3", "MPL-2.0", "GPL-2"]


def describe(n, pool):
    _, _, _, summary, _ = pool.packages(1)[0]
    legal = licence_paragraphs(LICENCES[n % len(LICENCES)])
    start = pool.rng.randrange(max(1, len(legal) - 8))
    intro = pool.paragraphs(3, 120)
    blocks = [
        {"k": "title", "text": f"Report on {summary[0].lower() + summary[1:]}"},
        {"k": "band", "text": "1 Summary", "level": 2},
        {"k": "p", "text": intro[0], "notes": [[len(intro[0]), pool.paragraph(30)]]},
        {"k": "box", "blocks": [{"k": "p", "text": p[3]} for p in pool.packages(4)]},
        {"k": "p", "text": intro[1]},
        {"k": "band", "text": "2 Terms of use", "level": 2},
        {"k": "p", "text": legal[start]},
        {"k": "list", "ordered": True, "items": legal[start + 1:start + 4]},
        {"k": "p", "text": legal[start + 4], "notes": [[legal[start + 4].find(" ", 30), pool.paragraph(35)]]},
        {"k": "h", "level": 2, "text": "3 Components"},
        {"k": "p", "text": intro[2]},
        package_table(pool, 8, wide=True),
        {"k": "figure", "caption": "How the components depend on one another.",
         "labels": ["source", "build", "package"] + [f"v{k}" for k in range(1, 5)]},
        {"k": "h", "level": 3, "text": "3.1 Notes on the components"},
        {"k": "p", "text": pool.package_paragraph()},
        {"k": "band", "text": pool.paragraph(45)},
        {"k": "h", "level": 2, "text": "4 Outlook"},
    ] + [{"k": "p", "text": p} for p in pool.paragraphs(2, 120)]
    return document(f"report{n + 1}", CLASS, blocks)


def main(out_dir, count=3):
    descs = [describe(n, Pool(f"report-{n}")) for n in range(count)]
    odf.render_all(descs, out_dir, {"header": "Quillvane measurement report"}, ["lo-tagged", "lo-untagged"])


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
