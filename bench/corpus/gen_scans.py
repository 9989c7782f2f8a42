#!/usr/bin/python3
"""Scanned PDFs: pages of the shared corpus and of our own documents as
page images only, scored against the born-digital document's truth.

  scan300   each page rasterised at 300 dpi, grey, JPEG
  noisy200  200 dpi with noise, a slight blur and a 1-2 degree skew
  rot90     300 dpi, every page turned a quarter (scanned sideways)

    gen_scans.py OUT_ROOT       (writes OUT_ROOT/scan; run after the other
                                 classes, whose PDFs it scans)
"""
import concurrent.futures as cf
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

from describe import write_outputs

CLASS = "scan"
# (PDF of the shared corpus, source of its truth)
CORPUS = [("desk-manual__latex2", "desk-manual"), ("node-errors__latex2", "node-errors"),
          ("py-tutorial__latex2", "py-tutorial")]
# our own documents: CLASS/ID__PRODUCER
OWN = ["report/report1__lo-untagged", "paper/paper1__ieeetran", "boldhead/boldhead1__lo-untagged",
       "script/script-ar1__lo-tagged", "script/script-ja1__xelatex"]
VARIANTS = {"scan300": (300, []),
            "noisy200": (200, ["-attenuate", "0.6", "+noise", "Gaussian", "-blur", "0x0.7",
                               "-background", "white", "-rotate", "{skew}"]),
            "rot90": (300, ["-rotate", "90"])}


def shared_corpus():
    for up in (3, 4):  # beside the main checkout or beside a worktree's folder
        cand = os.path.join(os.path.dirname(os.path.abspath(__file__)), *[".."] * up, "shared", "eval", "corpus")
        if os.path.isdir(cand):
            return cand
    raise RuntimeError("the shared corpus (../shared/eval/corpus) is not there")


def run(argv):
    p = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if p.returncode != 0:
        raise RuntimeError(f"{argv[0]} failed: {p.stdout.decode(errors='replace')[-1000:]}")


def scan(pdf, out_pdf, variant):
    """One PDF as a scan: every page an image, nothing else."""
    dpi, effects = VARIANTS[variant]
    with tempfile.TemporaryDirectory(prefix="qv-scan-") as work:
        run(["pdftoppm", "-r", str(dpi), "-gray", pdf, os.path.join(work, "p")])
        pages = sorted(glob.glob(os.path.join(work, "p-*.pgm")))
        images = []
        for n, page in enumerate(pages):
            skew = f"{1 + (n % 3) * 0.5:.1f}" if n % 2 == 0 else f"-{1.2 + (n % 2) * 0.5:.1f}"
            img = page[:-4] + ".jpg"
            run(["convert", page] + [e.format(skew=skew) for e in effects]
                + ["-colorspace", "Gray", "-units", "PixelsPerInch", "-density", str(dpi),
                   "-quality", "75", img])
            os.unlink(page)
            images.append(img)
        run(["img2pdf", "-o", out_pdf] + images)


def main(out_dir):
    for tool in ("pdftoppm", "convert", "img2pdf"):
        if not shutil.which(tool):
            raise RuntimeError(f"{tool} is not installed")
    root = os.path.dirname(out_dir)
    corpus = shared_corpus()
    jobs = []  # (input PDF, id, truth dict)
    for name, source in CORPUS:
        with open(os.path.join(corpus, "truth", source + ".json"), encoding="utf-8") as f:
            truth = json.load(f)
        jobs.append((os.path.join(corpus, "pdf", name + ".pdf"), name.replace("__", "-"), truth, "en"))
    for own in OWN:
        pdf = os.path.join(root, own + ".pdf")
        if not os.path.exists(pdf):
            raise RuntimeError(f"{pdf} is missing: make its class before the scans")
        with open(pdf[:-4] + ".json", encoding="utf-8") as f:
            truth = json.load(f)
        jobs.append((pdf, os.path.basename(own).replace("__", "-"), truth, truth.get("lang", "en")))
    os.makedirs(out_dir, exist_ok=True)
    tasks = []
    with cf.ThreadPoolExecutor(max_workers=int(os.environ.get("SCAN_JOBS", "2"))) as ex:
        for pdf, ident, truth, lang in jobs:
            variants = ["scan300", "noisy200"] + (["rot90"] if ident == "report1-lo-untagged" else [])
            for v in variants:
                tasks.append(ex.submit(scan, pdf, os.path.join(out_dir, f"{ident}__{v}.pdf"), v))
                desc = {"id": ident, "class": CLASS, "title": truth.get("title", ident), "lang": lang}
                write_outputs(desc, v, out_dir, truth["blocks"])
        for t in tasks:
            t.result()


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
