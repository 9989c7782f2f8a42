#!/usr/bin/python3
"""Two-column papers: a title block and abstract, numbered sections,
booktabs tables with spanning header rows and wrapping cells, drawings with
labels and captions, a full-width table and code, footnotes; typeset by
three publishers' classes and LaTeX's own article class.

    gen_papers.py OUT_ROOT      (writes OUT_ROOT/paper)
"""
import os
import sys

import latex
from describe import Pool, document, manual_blocks, number_headings

CLASS = "paper"
PROFILES = [
    latex.Profile("ieeetran", "IEEEtran", "conference", labels=latex.IEEELabels(),
                  preamble=r"\usepackage{cuted}", code_size=r"\footnotesize"),
    latex.Profile("elsarticle", "elsarticle", "5p,twocolumn", preamble=r"\usepackage{cuted}",
                  front="elsarticle", code_size=r"\footnotesize"),
    latex.Profile("ieeejournal", "IEEEtran", "journal", labels=latex.IEEELabels(),
                  preamble=r"\usepackage{cuted}\markboth{Quillvane measurement papers}{Generated paper}",
                  code_size=r"\footnotesize"),
    latex.Profile("article2col", "article", "a4paper,twocolumn,10pt", preamble=r"\usepackage{cuted}",
                  code_size=r"\footnotesize"),
]
AUTHORS = [["Ilse Marwood", "Institute of Document Systems, Tarnwick"],
           ["Oren Pallister", "Faculty of Informatics, Eastmere University"],
           ["Dana Vries", "Laboratory for Text Processing, Holmfirth"]]


def package_table(pool, rows, wide):
    """Installed packages: a two-row header whose first cell spans two columns
    and whose last cells span both rows; the summary column wraps."""
    pkgs = pool.packages(rows, short=True)
    head = [[{"t": "Installed package", "cs": 2}, {"t": "Size (KiB)", "rs": 2}, {"t": "Summary", "rs": 2}],
            [{"t": "Name"}, {"t": "Version"}]]
    body = [[{"t": n}, {"t": v}, {"t": s}, {"t": d}] for n, v, s, d, _ in pkgs]
    align = ["l", "l", "r", "p0.55" if wide else "p0.32"]
    return {"k": "table", "caption": "Packages this work draws on, with their installed sizes.",
            "head": 2, "rows": head + body, "align": align, "wide": wide}


def describe(n, pool):
    name, sections = pool.manual(min_terms=4)
    _, _, _, summary, paras = pool.packages(1)[0]
    intro = pool.paragraphs(2, 110)
    blocks = [{"k": "title", "text": summary[0].upper() + summary[1:]},
              {"k": "authors", "lines": AUTHORS[n % len(AUTHORS)]},
              {"k": "abstract", "text": pool.package_paragraph()},
              {"k": "h", "level": 2, "text": "Introduction"},
              {"k": "p", "text": intro[0], "notes": [[intro[0].find(" ", 40), pool.paragraph(40)]]},
              {"k": "p", "text": intro[1]}]
    body = manual_blocks(sections, 2, max_items=30)
    # short code lines only: a column is narrow
    for b in body:
        if b["k"] == "code":
            b["lines"] = [l[:44] for l in b["lines"]]
    half = max(1, len(body) // 2)
    labels = ["input", name, "output"] + [f"r{k}" for k in range(1, 5)]
    figure = {"k": "figure", "caption": f"Data flow through {name} and the relative cost of its passes.",
              "labels": labels, "wide": False}
    blocks += body[:half] + [package_table(pool, 5, wide=False), figure] + body[half:]
    blocks += [{"k": "h", "level": 2, "text": "Evaluation"}, {"k": "p", "text": pool.paragraph(120)},
               package_table(pool, 6, wide=(n % 2 == 0)), {"k": "p", "text": pool.paragraph(120)},
               {"k": "h", "level": 2, "text": "Conclusion"}]
    blocks += [{"k": "p", "text": t} for t in pool.paragraphs(2, 100)]
    number_headings(blocks, "decimal", top=2)
    return document(f"paper{n + 1}", CLASS, blocks)


def main(out_dir, count=3):
    for n in range(count):
        desc = describe(n, Pool(f"paper-{n}"))
        for prof in PROFILES:
            latex.render(desc, prof, out_dir)


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
