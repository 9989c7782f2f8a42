#!/usr/bin/python3
"""Technical documents in two columns: code blocks (structure definitions
with aligned members and comments) in either column, full-width tables of
numbers in the middle of a page, footnotes and a two-column printed index;
the same documents in one column for comparison.

    gen_twocols.py OUT_ROOT     (writes OUT_ROOT/twocol)
"""
import os
import sys

import latex
from describe import Pool, document, manual_blocks, number_headings
from texts import c_structs

CLASS = "twocol"
PROFILES = [latex.Profile("article2col", "article", "a4paper,twocolumn,10pt", preamble=r"\usepackage{cuted}",
                          code_size=r"\footnotesize"),
            latex.Profile("article1col", "article", "a4paper,11pt", two_columns=False)]


def numbers_table(pool, caption):
    """A full-width table of package figures: names, versions and counts."""
    rows = [[{"t": "Package"}, {"t": "Version"}, {"t": "Installed KiB"}, {"t": "Paragraphs"},
             {"t": "Words"}, {"t": "Summary"}]]
    for name, version, size, summary, paras in pool.packages(12, short=True):
        rows.append([{"t": name}, {"t": version}, {"t": size}, {"t": str(len(paras))},
                     {"t": str(sum(len(p.split()) for p in paras))}, {"t": summary}])
    return {"k": "table", "caption": caption, "head": 1, "rows": rows, "wide": True,
            "align": ["l", "l", "r", "r", "r", "p0.35"]}


def describe(n, pool):
    structs = pool.rng.sample(c_structs(), 4)
    blocks = []
    for k in range(3):
        name, sections = pool.manual(min_terms=3)
        blocks += [{"k": "h", "level": 1, "text": f"Using {name}"},
                   {"k": "p", "text": pool.paragraph(120), "index": [name],
                    "notes": [[40, pool.paragraph(30)]] if k != 1 else []}]
        body = manual_blocks(sections, 2, max_items=18)
        for b in body:
            if b["k"] == "code":
                b["lines"] = [line[:44] for line in b["lines"]]
        blocks += body[:len(body) // 2]
        blocks += [{"k": "p", "text": pool.package_paragraph(), "index": [f"{name}, data structures"]},
                   {"k": "code", "lines": structs[k]}]
        if k < 2:
            blocks.append(numbers_table(pool, f"Packages measured for the {name} chapter."))
        blocks += body[len(body) // 2:] + [{"k": "code", "lines": structs[3]}] * (k == 2)
    number_headings(blocks, "decimal", top=1)
    blocks.append({"k": "index", "level": 1})
    return document(f"twocol{n + 1}", CLASS, blocks)


def main(out_dir, count=3):
    for n in range(count):
        d = describe(n, Pool(f"twocol-{n}"))
        for prof in PROFILES:
            latex.render(d, prof, out_dir)


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
