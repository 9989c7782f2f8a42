#!/usr/bin/python3
"""Conversion quality of the PDF tool on the generated corpus
(bench/corpus/make-all): both tools turn every PDF into an EPUB, the shared
scorer (../shared/eval/score.py) scores it against the PDF's truth, and a
table gives the means per document class and producer.

    bench/quality.py [--corpus DIR] [--jobs N] [--only CLASS,...]
                     [--producers P,...] [--no-epubcheck] [--docs] TOOLS [TOOLS2]

TOOLS is a build folder (its tools/pdf and tools/doc) or a folder holding
doctopdf-3rdparty.exe and DocToEpub.exe (such as /work/baseline/d701feb/tools).
With two, each figure reads "first -> second"; --docs adds a row per
document. EPUBs, logs and results.json go to --work (default
build/bench-quality/RUN).
"""
import argparse
import concurrent.futures as cf
import datetime as dt
import json
import os
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent


def find_scorer():
    """The shared scorer beside the checkout (main checkout or a worktree)."""
    for up in (HERE.parent.parent, HERE.parent.parent.parent):
        cand = up / "shared" / "eval"
        if (cand / "score.py").exists():
            return cand
    env = os.environ.get("QUILLVANE_EVAL")
    if env and (Path(env) / "score.py").exists():
        return Path(env)
    sys.exit("cannot find the shared scorer (../shared/eval/score.py); set QUILLVANE_EVAL")


sys.path.insert(0, str(find_scorer()))
import score  # noqa: E402
import script_checks  # noqa: E402

TOOL_NAMES = ("doctopdf-3rdparty.exe", "DocToEpub.exe")


def tools_in(folder):
    """(tool1, tool2) of a build folder or of a folder with both tools."""
    f = Path(folder)
    for t1, t2 in ((f / "tools" / "pdf" / TOOL_NAMES[0], f / "tools" / "doc" / TOOL_NAMES[1]),
                   (f / TOOL_NAMES[0], f / TOOL_NAMES[1])):
        if t1.exists() and t2.exists():
            return t1.resolve(), t2.resolve()
    sys.exit(f"no {TOOL_NAMES[0]} and {TOOL_NAMES[1]} in {folder} (nor in its tools/pdf, tools/doc)")


def corpus_items(root, only, producers):
    """Every generated PDF with the truth beside it; a PDF without truth is
    an error, not a skip."""
    items = []
    for pdf in sorted(Path(root).glob("*/*.pdf")):
        truth = pdf.with_suffix(".json")
        if not truth.exists():
            sys.exit(f"{pdf} has no truth beside it ({truth.name})")
        meta = json.loads(truth.read_text(encoding="utf-8"))
        if only and meta["class"] not in only:
            continue
        if producers and meta["producer"] not in producers:
            continue
        items.append({"pdf": pdf.resolve(), "truth": truth, "class": meta["class"],
                      "producer": meta["producer"], "source": meta["source"],
                      "lang": meta.get("lang")})
    if not items:
        sys.exit(f"no generated PDFs in {root} (run bench/corpus/make-all first)")
    return items


def convert(tools, item, out_dir, timeout):
    """Both tools on one PDF; the record with the EPUB or the error."""
    key = item["pdf"].stem
    epub, log = out_dir / f"{key}.epub", out_dir / f"{key}.log"
    rec = {"class": item["class"], "producer": item["producer"], "pdf": str(item["pdf"]),
           "epub": str(epub), "wall_s": 0.0}
    with tempfile.TemporaryDirectory(prefix="qv-quality-") as work:
        doc = Path(work) / f"{key}.doc"
        for cmd in ([tools[0], f"--src={item['pdf']}", "--mode=1", f"--dest={doc}"],
                    [tools[1], doc, epub]):
            m = score.run_measured(cmd, cwd=work, timeout=timeout, log_path=log)
            rec["wall_s"] += m["wall_s"]
            if m["rc"] != 0:
                rec["error"] = m.get("error") or f"{Path(cmd[0]).name} exit code {m['rc']} (see {log})"
                return rec
    if not epub.exists():
        rec["error"] = "no EPUB written"
        return rec
    s = score.score_epub(epub, item["truth"], check=False)
    if "error" not in s:
        s.update(script_checks.check(epub, item["lang"]))
    rec.update({"error": s["error"]} if "error" in s else {"scores": s})
    return rec


def run_build(tools, items, out_dir, jobs, timeout, check):
    out_dir.mkdir(parents=True, exist_ok=True)
    with cf.ThreadPoolExecutor(max_workers=jobs) as ex:
        recs = list(ex.map(lambda it: convert(tools, it, out_dir, timeout), items))
    if check:
        done = [r for r in recs if "scores" in r]
        counts = score.epubcheck_many([r["epub"] for r in done])
        for r in done:
            r["scores"]["epubcheck"] = counts.get(r["epub"], {})
    for r in recs:
        if "error" in r:
            print(f"[failed] {Path(r['pdf']).name}: {r['error']}", file=sys.stderr)
    return recs


# (column title, how to read it from a record's scores, digits)
METRICS = [
    ("text", lambda s: s["text_similarity"], 3),
    ("para_f1", lambda s: s["para_f1"], 3),
    ("head_f1", lambda s: s["heading_f1"] if s["truth_blocks"] and _has(s, "heading") else None, 3),
    ("head_lvl", lambda s: s["heading_level_acc"], 3),
    ("junk", lambda s: s["junk_words"], 3),
    ("cells", lambda s: s["recall_by_kind"].get("table_cell"), 3),
    ("code", lambda s: s["recall_by_kind"].get("code"), 3),
    ("items", lambda s: s["recall_by_kind"].get("list_item"), 3),
    ("hyph", lambda s: s["broken_hyphens"] + s["lost_hyphens"], 1),
    ("epub_err", lambda s: _epub_errors(s), 1),
    ("lang", lambda s: s.get("lang_ok"), 3),
    ("rtl_dir", lambda s: s.get("rtl_dir"), 3),
]


def _has(s, kind):
    return kind in s["recall_by_kind"]


def _epub_errors(s):
    ec = s.get("epubcheck") or {}
    return None if ec.get("errors") is None else ec["errors"] + (ec.get("fatal") or 0)


def means(recs):
    """Mean of each metric over the records that have it; a failed
    conversion counts 0 for text and paragraphs."""
    out = {"docs": len(recs), "failed": sum("scores" not in r for r in recs)}
    for title, get, _ in METRICS:
        vals = []
        for r in recs:
            if "scores" in r:
                v = get(r["scores"])
            else:
                v = 0.0 if title in ("text", "para_f1") else None
            if v is not None:
                vals.append(v)
        out[title] = statistics.fmean(vals) if vals else None
    return out


def groups(recs, per_doc=False):
    if per_doc:
        return [((r["class"], Path(r["pdf"]).stem), [r]) for r in sorted(recs, key=lambda r: r["pdf"])]
    keys = sorted({(r["class"], r["producer"]) for r in recs})
    res = [((c, p), [r for r in recs if (r["class"], r["producer"]) == (c, p)]) for c, p in keys]
    for c in sorted({r["class"] for r in recs}):
        res.append(((c, "ALL"), [r for r in recs if r["class"] == c]))
    res.append((("ALL", "ALL"), recs))
    return res


def fmt(v, digits):
    return "-" if v is None else f"{v:.{digits}f}"


def table(runs, per_doc=False):
    """Markdown table; with two runs each cell is "first -> second"."""
    head = ["class", "document" if per_doc else "producer", "docs", "fail"] + [t for t, _, _ in METRICS]
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    per_run = [dict((k, means(v)) for k, v in groups(recs, per_doc)) for recs in runs]
    for key in per_run[0]:
        ms = [p.get(key) for p in per_run]
        cells = [key[0], key[1], str(ms[0]["docs"]), "/".join(str(m["failed"]) for m in ms if m)]
        for title, _, dg in METRICS:
            vals = [fmt(m[title], dg) if m else "?" for m in ms]
            cells.append(vals[0] if len(vals) == 1 or vals[0] == vals[1] else f"{vals[0]} \u2192 {vals[1]}")
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("tools", nargs="+", help="one or two build folders or tool folders")
    ap.add_argument("--corpus", default=str(HERE.parent / "build" / "bench-corpus"))
    ap.add_argument("--work", help="where EPUBs and results go")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--only", help="comma-separated classes")
    ap.add_argument("--producers", help="comma-separated producers")
    ap.add_argument("--timeout", type=int, default=900, help="seconds per tool run")
    ap.add_argument("--no-epubcheck", action="store_true")
    ap.add_argument("--docs", action="store_true", help="a row per document too")
    a = ap.parse_args()
    if len(a.tools) > 2:
        sys.exit("at most two tool builds compare side by side")
    if not a.no_epubcheck and not shutil.which("epubcheck"):
        sys.exit("epubcheck is not installed (apt-get install epubcheck, or --no-epubcheck)")
    builds = [tools_in(t) for t in a.tools]
    items = corpus_items(a.corpus, set(a.only.split(",")) if a.only else None,
                         set(a.producers.split(",")) if a.producers else None)
    # absolute: the tools run in a folder of their own
    work = Path(a.work or HERE.parent / "build" / "bench-quality" / dt.datetime.now().strftime("%Y%m%d-%H%M%S")).resolve()
    runs = []
    for n, tools in enumerate(builds):
        print(f"== {len(items)} PDFs through {tools[0].parent}", file=sys.stderr)
        runs.append(run_build(tools, items, work / f"build{n + 1}", max(1, a.jobs), a.timeout,
                              not a.no_epubcheck))
    (work / "results.json").write_text(json.dumps(
        {"tools": [[str(t) for t in b] for b in builds], "corpus": a.corpus, "runs": runs}, indent=1))
    print(f"means per class and producer ({', '.join(str(b[0].parent) for b in builds)})\n")
    print(table(runs))
    if a.docs:
        print("\nper document\n")
        print(table(runs, per_doc=True))
    print(f"\nEPUBs and results: {work}")
    return 1 if any("error" in r for recs in runs for r in recs) else 0


if __name__ == "__main__":
    sys.exit(main())
