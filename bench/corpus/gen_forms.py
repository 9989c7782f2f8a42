#!/usr/bin/python3
"""Forms from LibreOffice: parts on white-on-colour bands, fill-in lines,
questions with check boxes, a table to fill in, an instructions box; the
body set in two columns. Printed as a tagged and as an untagged PDF.

    gen_forms.py OUT_ROOT       (writes OUT_ROOT/form)
"""
import os
import sys

import odf
from describe import Pool, document
from texts import account_fields, debconf_questions

CLASS = "form"


def describe(n, pool):
    fields = account_fields()
    questions = pool.rng.sample(debconf_questions(), 6)
    pkgs = pool.packages(5, short=True)
    table = {"k": "table", "caption": "Packages to be installed on the account's machine.", "head": 1,
             "align": ["l", "l", "p0.4", "l"],
             "rows": [[{"t": "Package"}, {"t": "Version"}, {"t": "Summary"}, {"t": "Approved"}]]
             + [[{"t": p[0]}, {"t": p[1]}, {"t": p[3]}, {"t": "Yes" if k % 2 else "No"}]
                for k, p in enumerate(pkgs)]}
    blocks = [{"k": "title", "text": f"Account request form {n + 1}"},
              {"k": "box", "blocks": [{"k": "p", "text": t} for t in pool.paragraphs(2, 60)]},
              {"k": "band", "text": "Part A: the account holder", "level": 2}]
    blocks += [{"k": "field", "label": f + ":"} for f in pool.rng.sample(fields, 6)]
    blocks += [{"k": "band", "text": "Part B: configuration", "level": 2}]
    for q, opts in questions[:3]:
        blocks.append({"k": "choice", "question": q, "options": opts})
    blocks += [{"k": "band", "text": "Part C: software", "level": 2}, {"k": "p", "text": pool.paragraph(80)},
               table]
    for q, opts in questions[3:]:
        blocks.append({"k": "choice", "question": q, "options": opts})
    blocks += [{"k": "band", "text": "Part D: declaration", "level": 2}, {"k": "p", "text": pool.paragraph(90)},
               {"k": "field", "label": "Signature:"}]
    return document(f"form{n + 1}", CLASS, blocks)


def main(out_dir, count=3):
    descs = [describe(n, Pool(f"form-{n}")) for n in range(count)]
    odf.render_all(descs, out_dir, {"header": "Systems office", "columns": 2, "font": "Liberation Sans"},
                   ["lo-tagged", "lo-untagged"])


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
