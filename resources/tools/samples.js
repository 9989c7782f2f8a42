// Writes the three sample PDF files that ship in the Samples folder.
// Arguments: the folder of this script, the output folder, a scratch folder.
load(scriptArgs[0] + "/pdf_layout.js");
var OUT = scriptArgs[1];
var SCRATCH = scriptArgs[2];

function clamp(v) {
  return Math.max(0, Math.min(255, Math.round(v)));
}
function mix(a, b, t) {
  return [clamp(a[0] + (b[0] - a[0]) * t), clamp(a[1] + (b[1] - a[1]) * t), clamp(a[2] + (b[2] - a[2]) * t)];
}

// A weather vane whose arrow is a quill, over green hills on a clear morning.
function paintQuillVane(x, y) {
  var W = 600, H = 340;
  var pole = W * 0.42;
  var hill = H * 0.8 + 14 * Math.sin(x / 65) + 8 * Math.sin(x / 23 + 1);
  if (y > hill) return mix([104, 160, 92], [52, 104, 58], (y - hill) / (H - hill + 1));
  // The quill: a feather from (150, 92) to (430, 92), widest near the tail.
  var u = (x - 150) / 280;
  var halfWidth = u > 0.12 && u < 1 ? 30 * Math.sin(Math.PI * Math.pow((u - 0.12) / 0.88, 0.7)) : 0;
  var dy = y - 92 + 10 * u * u;
  if (Math.abs(dy) < 1.6 && u > -0.08 && u < 1.02) return [80, 70, 60];  // the shaft
  if (halfWidth > 0 && Math.abs(dy) < halfWidth) {
    var barb = ((x * 0.9 + Math.abs(dy) * 1.3) % 11) < 1.4;
    var shade = dy < 0 ? [246, 244, 236] : [226, 222, 210];
    return barb ? [188, 180, 166] : shade;
  }
  if (u > -0.08 && u < 0.0 && Math.abs(dy) < 4 * (u + 0.08) / 0.08) return [40, 40, 52];  // the nib
  // Pole, letters' crossbar and the ball on top.
  if (Math.abs(x - pole) < 3.5 && y > 96 && y < hill) return [62, 62, 72];
  if (Math.abs(y - 170) < 2 && Math.abs(x - pole) < 70) return [62, 62, 72];
  if (Math.abs(x - pole) < 2 && Math.abs(y - 170) < 40) return [62, 62, 72];
  if (Math.pow(x - pole, 2) + Math.pow(y - 100, 2) < 64) return [190, 150, 60];
  // The sun with a soft halo.
  var sun = Math.sqrt(Math.pow(x - W * 0.84, 2) + Math.pow(y - H * 0.2, 2));
  if (sun < 34) return [255, 214, 96];
  var sky = mix([112, 164, 222], [228, 240, 250], y / (H * 0.8));
  return sun < 70 ? mix([255, 236, 170], sky, (sun - 34) / 36) : sky;
}

function inRoundedBox(x, y, x0, y0, x1, y1, r) {
  var cx = Math.max(x0 + r, Math.min(x1 - r, x));
  var cy = Math.max(y0 + r, Math.min(y1 - r, y));
  return Math.pow(x - cx, 2) + Math.pow(y - cy, 2) <= r * r && x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The way of one file: a PDF page, an editable document, an e-book.
function paintPipeline(x, y) {
  var boxes = [[40, [196, 72, 60]], [230, [62, 112, 190]], [420, [58, 146, 92]]];
  for (var i = 0; i < boxes.length; ++i) {
    var x0 = boxes[i][0];
    if (!inRoundedBox(x, y, x0, 40, x0 + 140, 160, 16)) continue;
    var left = x0 + 40, right = x0 + 100;
    if (i === 2) {  // an open book: two pages
      var inPage = y > 62 && y < 138 && x > x0 + 22 && x < x0 + 118 && Math.abs(x - (x0 + 70)) > 2;
      if (inPage) return ((y - 72) % 10 < 2 && y < 130 && Math.abs(x - (x0 + 70)) > 8) ? [170, 190, 176] : [255, 255, 255];
      return boxes[i][1];
    }
    if (x > left && x < right && y > 58 && y < 142) {
      var line = (y - 70) % 10 < 2 && y > 68 && y < 134 && x > left + 8 && x < right - 8;
      if (i === 0 && y > 70 && y < 92 && x > left + 8 && x < right - 8) return [230, 200, 196];
      return line ? [170, 176, 190] : [255, 255, 255];
    }
    return boxes[i][1];
  }
  for (var a = 0; a < 2; ++a) {  // arrows between the boxes
    var start = 186 + a * 190, end = start + 38;
    if (Math.abs(y - 100) < 3 && x > start && x < end - 10) return [80, 80, 90];
    if (x >= end - 14 && x < end && Math.abs(y - 100) < (end - x) * 0.8) return [80, 80, 90];
  }
  return [255, 255, 255];
}

function guide() {
  var page = new Layout({ Title: "Quillvane: A Short Illustrated Guide", Author: "The Quillvane team",
                          Subject: "How Quillvane turns PDF files into e-books" });
  page.tempFolder = SCRATCH;
  page.newPage();
  page.heading("Quillvane: A Short Illustrated Guide", 1);
  page.paragraph("Quillvane turns the PDF files on your desk into EPUB e-books that read well on " +
                 "any e-reader, tablet or phone. A PDF fixes every line to a page of one size; an " +
                 "e-book lets the text flow to fit the screen, the type size and the margins that " +
                 "the reader prefers. This guide shows what Quillvane does and how to use it.");
  page.picture("QuillVane", 600, 340, paintQuillVane, 270,
               "Figure 1. A quill that points the way: the weather vane that gave Quillvane its name.");
  page.heading("What Quillvane does well", 2);
  page.bullets([
    "It keeps the reading order of your document, also where a page has two columns.",
    "It recognises headings and builds a table of contents from them.",
    "It joins the lines of each paragraph again, so that the text flows on a small screen.",
    "It carries pictures, tables, lists and links over into the book.",
    "It leaves page numbers and running headers behind, where they only get in the way.",
  ]);
  page.heading("Getting started", 2);
  page.bullets([
    "Press \u201cAdd PDF File(s)\u201d and choose one or more files, or drop them on the list.",
    "Choose where the books go: into one folder, or beside each original file.",
    "Press \u201cStart Converting\u201d and watch the progress bar; \u201cDone.\u201d tells you when all books are ready.",
  ], true);
  page.paragraph("You can change the order of the list by dragging an item up or down, and remove " +
                 "an item by double-clicking it or by pressing the Delete key.");
  page.heading("Ways to fill the list", 2, 130);
  page.table(["Button or gesture", "What it adds to the list"], [
    ["Add PDF File(s)", "The PDF files you pick in the dialog"],
    ["Add All PDF File(s) In Folder", "Every PDF file in a folder and in all folders below it"],
    ["Drag and drop", "Dropped files, and the Word documents in dropped folders"],
    ["Load Sample/Example Files", "The three sample files that come with Quillvane"],
  ], [0.4, 0.6]);
  page.heading("Learn more", 2);
  page.paragraph(["Tips, answers to common questions and news about Quillvane are on our web site at ",
                  { text: "www.quillvane.example", style: "regular", link: "https://www.quillvane.example/" },
                  ". We read every message that reaches us and answer as soon as we can."]);
  page.save(OUT + "/Quillvane-Illustrated-Guide.pdf");
}

function article() {
  var page = new Layout({ Title: "Reading That Flows", Author: "Mara Quill",
                          Subject: "Why reflowable books suit small screens" });
  page.tempFolder = SCRATCH;
  page.newPage();
  page.heading("Reading That Flows", 1);
  page.paragraph("Why a book that reflows suits a small screen better than a printed page, and " +
                 "what it takes to turn one into the other.", { style: "italic" });
  page.paragraph("By Mara Quill", { style: "italic", size: 10, after: 14 });
  page.setColumns(2, page.y);
  page.heading("A page is a promise", 3);
  page.paragraph("A printed page is a promise kept with ink. The designer knows how wide the " +
                 "paper is, how large the letters will be, and where every line will break. " +
                 "A PDF file carries that promise onto the computer: each word sits at a fixed " +
                 "place on a page of fixed size, and every reader sees exactly what the " +
                 "designer saw.");
  page.paragraph("On a desk with a large monitor, that is a gift. On a phone it becomes a " +
                 "chore. The reader zooms in to make the letters legible, then drags the page " +
                 "left and right along every line, and loses the thread each time a column " +
                 "ends at the bottom of the screen.");
  page.heading("Text that finds its own shape", 3);
  page.paragraph("An e-book makes a different promise. It keeps the words, their order and their " +
                 "meaning, and lets the reading device decide where the lines break. Choose a " +
                 "larger type and the paragraphs simply grow longer; turn the tablet on its side " +
                 "and the text fills the new width. Nothing needs to be dragged or zoomed.");
  page.paragraph("To make that possible, an e-book must know what each piece of text is. A " +
                 "heading is a heading, not just a line in larger letters. A paragraph is one " +
                 "unit, not a stack of short lines that happen to sit close together. A " +
                 "picture belongs next to the words that describe it.");
  page.heading("Reading a page like a person", 3);
  page.paragraph("A converter therefore has to read a page the way a person does. It looks at " +
                 "the sizes and weights of the letters to find the headings. It follows the " +
                 "gaps between blocks of text to see where one column ends and the next " +
                 "begins, so that a two-column article like this one is read down the left " +
                 "column first and then down the right.");
  page.paragraph("It notices the small number at the foot of every page and the title that " +
                 "repeats at its head, and leaves them out, because in a book that flows they " +
                 "would land in the middle of a sentence. It joins a word that was split at the " +
                 "end of a line, and keeps the hyphen of a word that always has one.");
  page.heading("Small things that matter", 3);
  page.paragraph("Good conversion shows in the details. Lists keep their bullets and their " +
                 "numbers. Tables stay tables, with their rows and columns intact, instead of " +
                 "turning into a scatter of loose words. Links still lead where they led before. " +
                 "Quotation marks stay curly, and a dash stays a dash.");
  page.paragraph("None of this is visible when it works. The reader simply opens the book, " +
                 "picks a comfortable size and reads, page after page, without once thinking " +
                 "about the file it came from. That quiet is the whole point.");
  page.heading("Keeping the original", 3);
  page.paragraph("Reflowing is not a replacement for the original. A poster, a map or a score " +
                 "depends on its exact layout and is best kept as a PDF. But for the essays, " +
                 "reports, stories and manuals that make up most of what we read, a book that " +
                 "flows is simply kinder to the eyes.");
  page.paragraph("The next time a long document arrives as a PDF, try turning it into an e-book " +
                 "before reading it on the train. Your thumbs, and your patience, will thank you.");
  page.save(OUT + "/Reading-That-Flows.pdf");
}

function questions() {
  var page = new Layout({ Title: "Quillvane Questions and Answers", Author: "The Quillvane team",
                          Subject: "Common questions about converting PDF files with Quillvane" });
  page.tempFolder = SCRATCH;
  page.newPage();
  page.heading("Quillvane Questions and Answers", 1);
  page.paragraph("Short answers to the questions that new users ask most often.", { style: "italic" });
  page.heading("What happens to my file during a conversion?", 2);
  page.paragraph("Nothing: Quillvane only reads it. Each PDF file goes through two steps. First " +
                 "its pages are read into an editable document, which stays beside the books so " +
                 "that you can open it in a word processor. Then that document is written out as " +
                 "an EPUB e-book.");
  page.picture("Pipeline", 600, 200, paintPipeline, 300,
               "Figure 1. From a fixed page, through an editable document, to a book that flows.");
  page.heading("Which e-readers can open the books?", 2);
  page.paragraph("Every reader that understands EPUB 3, which today is almost every reading app " +
                 "on phones, tablets and computers, and most dedicated e-readers. Each book is " +
                 "checked against the EPUB standard's rules while it is made.");
  page.heading("How do I arrange the list?", 2);
  page.table(["You do this", "The list does this"], [
    ["Press on an item and move the pointer up or down", "The item travels with the pointer"],
    ["Double-click an item", "The item leaves the list"],
    ["Select an item and press Delete", "The item leaves the list"],
    ["Press \u201cClear List\u201d", "Every item leaves the list"],
  ], [0.55, 0.45]);
  page.paragraph("Removing an item from the list never deletes the file itself.");
  page.heading("Can I convert many files at once?", 2);
  page.paragraph("Yes. Add as many files as you like; Quillvane converts them one after the other " +
                 "in the order of the list and shows which file it is working on. You can go on " +
                 "arranging the files that are still waiting while it works.");
  page.save(OUT + "/Quillvane-Questions-and-Answers.pdf");
}

guide();
article();
questions();
