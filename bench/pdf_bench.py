#!/usr/bin/python3
"""Time and peak memory of PDF to EPUB through both tools, beside MuPDF's
own text extraction (`mutool draw -F stext -o /dev/null`, the floor).

    bench/pdf_bench.py BUILD_DIR [PDF ...]

Without PDFs it runs the quality corpus (../shared/eval/corpus/pdf) when it
is there. It always adds a generated 1000-page book. Each PDF is converted
with the PDF tool on one thread and on all threads (QUILLVANE_PDF_THREADS),
then to EPUB; times are wall seconds, the best of BENCH_REPEAT runs (3 by
default: other work on the machine only ever adds time), memory the peak
resident set in MB. The ratios put both tools together beside mutool: the
goal is at most 1.5 on one thread and below 1 on all threads. On a busy
machine wall times wander; the CPU ratio (user and system seconds of the
one-thread run beside mutool's) wanders less.

With BENCH_COUNT=instructions it counts the instructions each command runs
under valgrind's callgrind instead (one thread): slow, but the same figure
however busy the machine is, so two builds compare on a shared machine.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "tools", "pdf", "fixtures"))
import make_fixtures  # noqa: E402


REPEAT = max(1, int(os.environ.get("BENCH_REPEAT", "3")))


def measured_once(cmd, env):
    # Standard error goes to a file, not a pipe: mutool reports every page
    # there, and a full pipe would stall it while we wait.
    with tempfile.TemporaryFile() as err:
        t0 = time.monotonic()
        p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.monotonic() - t0
        if os.waitstatus_to_exitcode(status) != 0:
            err.seek(0)
            raise RuntimeError(f"{cmd[0]} failed: {err.read().decode(errors='replace')}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def measured(cmd, env=None):
    """(best wall seconds, best CPU seconds, peak RSS MB) of REPEAT runs;
    fails loudly on error."""
    runs = [measured_once(cmd, env) for _ in range(REPEAT)]
    return min(r[0] for r in runs), min(r[1] for r in runs), max(r[2] for r in runs)


def instructions(cmd, env=None):
    """Millions of instructions the command runs; fails loudly on error."""
    p = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + cmd,
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if p.returncode != 0:
        raise RuntimeError(f"{cmd[0]} failed: {p.stderr}")
    return int(re.search(r"refs:\s+([\d,]+)", p.stderr).group(1).replace(",", "")) / 1e6


def book(path, pages=1000):
    """A long book: a heading every ten pages, paragraphs, running furniture."""
    out = []
    for n in range(pages):
        page = make_fixtures.Page()
        make_fixtures.furniture(page, n + 1)
        y = 70
        if n % 10 == 0:
            page.text(40, y, f"Chapter {n // 10 + 1}", "bold", 16)
            y += 30
        for k in range(5):
            y = page.lines(40, y, [
                "The long book repeats its plain paragraphs so that the tools have",
                "pages enough to show how their time and memory grow with the",
                f"length of a document, paragraph {k + 1} of page {n + 1}.",
            ]) + 10
        out.append(page)
    make_fixtures.write_pdf(path, out, "Long Book")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    tool1 = os.path.join(build, "tools", "pdf", "doctopdf-3rdparty.exe")
    tool2 = os.path.join(build, "tools", "doc", "DocToEpub.exe")
    pdfs = sys.argv[2:]
    # The corpus lies beside the checkout (main checkout or a worktree).
    corpus = next((c for c in (os.path.join(HERE, *[".."] * up, "shared", "eval", "corpus", "pdf")
                               for up in (2, 3)) if os.path.isdir(c)), "")
    if not pdfs and corpus:
        pdfs = sorted(os.path.join(corpus, f) for f in os.listdir(corpus) if f.endswith(".pdf"))
    work = tempfile.mkdtemp(prefix="pdf-bench-")
    long_book = os.path.join(work, "book-1000.pdf")
    book(long_book)
    pdfs.append(long_book)
    if os.environ.get("BENCH_COUNT") == "instructions":
        return count_instructions(pdfs, tool1, tool2, work)
    print("| pdf | mutool stext s | tool1 1 thread s | tool1 all threads s | tool2 s | "
          "1 thread ratio | all threads ratio | 1 thread CPU ratio | tool1 MB | tool2 MB | "
          "mutool MB |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for pdf in pdfs:
        doc = os.path.join(work, "bench.doc")
        epub = os.path.join(work, "bench.epub")
        floor, floor_cpu, floor_mb = measured(
            ["mutool", "draw", "-F", "stext", "-o", "/dev/null", pdf])
        one, one_cpu, _ = measured([tool1, f"--src={pdf}", "--mode=1", f"--dest={doc}"],
                                   dict(os.environ, QUILLVANE_PDF_THREADS="1"))
        allt, _, mb1 = measured([tool1, f"--src={pdf}", "--mode=1", f"--dest={doc}"])
        t2, t2_cpu, mb2 = measured([tool2, doc, epub])
        print(f"| {os.path.basename(pdf)} | {floor:.2f} | {one:.2f} | {allt:.2f} | {t2:.2f} | "
              f"{(one + t2) / floor:.2f} | {(allt + t2) / floor:.2f} | "
              f"{(one_cpu + t2_cpu) / floor_cpu:.2f} | "
              f"{mb1:.0f} | {mb2:.0f} | {floor_mb:.0f} |", flush=True)
    return 0


def count_instructions(pdfs, tool1, tool2, work):
    print("| pdf | mutool stext M instr | tool1 M instr | tool2 M instr | ratio |")
    print("|---|---|---|---|---|")
    for pdf in pdfs:
        doc = os.path.join(work, "bench.doc")
        epub = os.path.join(work, "bench.epub")
        floor = instructions(["mutool", "draw", "-F", "stext", "-o", "/dev/null", pdf])
        one = instructions([tool1, f"--src={pdf}", "--mode=1", f"--dest={doc}"],
                           dict(os.environ, QUILLVANE_PDF_THREADS="1"))
        two = instructions([tool2, doc, epub])
        print(f"| {os.path.basename(pdf)} | {floor:.0f} | {one:.0f} | {two:.0f} | "
              f"{(one + two) / floor:.2f} |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
