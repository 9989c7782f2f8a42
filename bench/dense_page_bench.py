#!/usr/bin/python3
"""Time and peak memory of the PDF tool on one dense page of 1,600, 6,400
and 25,600 words, each word set on its own (make_hostile.dense_page).

    bench/dense_page_bench.py BUILD_DIR

The goal: the 25,600-word page under one second, and time growing about
as the words do (n log n), not as their square. Times are the best of
BENCH_REPEAT runs (3 by default) on one thread; the processor seconds
wander less than the wall seconds on a busy machine.
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "tools", "pdf", "fixtures"))
import make_hostile  # noqa: E402
from pdf_bench import measured  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = os.path.join(sys.argv[1], "tools", "pdf", "doctopdf-3rdparty.exe")
    with tempfile.TemporaryDirectory(prefix="dense-bench-") as work:
        make_hostile.OUT = work
        print("| words | wall s | CPU s | CPU growth over 4x words | MB |")
        print("|---|---|---|---|---|")
        before = None
        for words in (1600, 6400, 25600):
            make_hostile.dense_page(words)
            pdf = os.path.join(work, f"dense_page_{words}.pdf")
            wall, cpu, mb = measured([tool, f"--src={pdf}", "--mode=1",
                                      f"--dest={os.path.join(work, 'dense.doc')}"],
                                     dict(os.environ, QUILLVANE_PDF_THREADS="1"))
            growth = f"{cpu / before:.1f}x" if before else ""
            print(f"| {words} | {wall:.2f} | {cpu:.2f} | {growth} | {mb:.0f} |", flush=True)
            before = cpu
    return 0


if __name__ == "__main__":
    sys.exit(main())
