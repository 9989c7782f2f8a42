// A small page layout engine for the sample PDFs: flowing paragraphs in one
// or two columns, headings, bulleted and numbered lists, tables, pictures and
// links, written with MuPDF's scripting interface (mutool run).
//
// Coordinates are points from the top-left corner of the page; they are
// turned upside down only when a drawing command is written.

var PAGE_WIDTH = 595;  // A4
var PAGE_HEIGHT = 842;
var MARGIN = 60;

var FONT_FACES = {
  regular: "Times-Roman",
  italic: "Times-Italic",
  bold: "Times-Bold",
  sans: "Helvetica",
  sansBold: "Helvetica-Bold",
};

// Characters outside ASCII that the samples use, with their bytes in the
// fonts' Windows Latin encoding.
var WIN_LATIN = {
  0x2022: 0x95, 0x2013: 0x96, 0x2014: 0x97, 0x2018: 0x91, 0x2019: 0x92,
  0x201c: 0x93, 0x201d: 0x94, 0x2026: 0x85, 0x00e9: 0xe9, 0x00fc: 0xfc,
};

function pdfString(text) {
  var out = "(";
  for (var i = 0; i < text.length; ++i) {
    var code = text.charCodeAt(i);
    if (WIN_LATIN[code] !== undefined) code = WIN_LATIN[code];
    else if (code > 126) throw new Error("no byte for character " + code + " in: " + text);
    if (code === 40 || code === 41 || code === 92) out += "\\" + String.fromCharCode(code);
    else if (code < 32 || code > 126) out += "\\" + code.toString(8);
    else out += String.fromCharCode(code);
  }
  return out + ")";
}

function number(value) {
  return (Math.round(value * 100) / 100).toString();
}

function Layout(info) {
  this.doc = new PDFDocument();
  this.fonts = {};
  this.fontObjects = {};
  var names = Object.keys(FONT_FACES);
  for (var i = 0; i < names.length; ++i) {
    var font = new Font(FONT_FACES[names[i]]);
    this.fonts[names[i]] = font;
    this.fontObjects["F" + i] = this.doc.addSimpleFont(font, "Latin");
    this.fonts[names[i]].resourceName = "F" + i;
  }
  this.images = {};
  this.pages = [];
  this.info = info;
  this.frames = [];
  this.columns = 1;
}

Layout.prototype.textWidth = function (text, style, size) {
  var font = this.fonts[style];
  var width = 0;
  for (var i = 0; i < text.length; ++i)
    width += font.advanceGlyph(font.encodeCharacter(text.charCodeAt(i)), 0);
  return width * size;
};

// Starts a page whose flow runs in the given number of columns from the top
// margin (or from `top`).
Layout.prototype.newPage = function (top) {
  this.page = { content: [], links: [] };
  this.pages.push(this.page);
  this.setColumns(this.columns, top === undefined ? MARGIN : top);
};

// Splits the rest of the page, from `top` down, into columns; the flow goes
// on in the first of them.
Layout.prototype.setColumns = function (count, top) {
  var gap = 20;
  var width = (PAGE_WIDTH - 2 * MARGIN - gap * (count - 1)) / count;
  this.columns = count;
  this.frames = [];
  for (var i = 0; i < count; ++i)
    this.frames.push({ x: MARGIN + i * (width + gap), width: width, top: top });
  this.frame = this.frames.shift();
  this.y = top;
};

// Moves to the next column or page unless `height` more points fit.
Layout.prototype.ensureRoom = function (height) {
  if (this.y + height <= PAGE_HEIGHT - MARGIN) return;
  if (this.frames.length > 0) {
    this.frame = this.frames.shift();
    this.y = this.frame.top;
  } else {
    this.newPage();
  }
};

Layout.prototype.draw = function (command) {
  this.page.content.push(command);
};

// Breaks runs of styled text ({text, style, link}) into lines no wider than
// `width`; each line is a list of runs.
Layout.prototype.breakLines = function (runs, size, width) {
  var words = [];
  for (var r = 0; r < runs.length; ++r) {
    var parts = runs[r].text.split(" ");
    for (var p = 0; p < parts.length; ++p) {
      if (parts[p] === "") continue;
      // A run that follows another without a space ("a link" then ".") goes on
      // the same word.
      var glued = p === 0 && r > 0 && words.length > 0 && !/ $/.test(runs[r - 1].text);
      words.push({ text: parts[p], style: runs[r].style, link: runs[r].link, glued: glued });
    }
  }
  var lines = [];
  var line = [];
  var lineWidth = 0;
  for (var w = 0; w < words.length; ++w) {
    var word = words[w];
    var wordWidth = this.textWidth(word.text, word.style, size);
    var spaceWidth = line.length && !word.glued ? this.textWidth(" ", word.style, size) : 0;
    if (line.length && !word.glued && lineWidth + spaceWidth + wordWidth > width) {
      lines.push(line);
      line = [];
      lineWidth = 0;
      spaceWidth = 0;
    }
    var last = line[line.length - 1];
    var space = word.glued ? "" : " ";
    if (last && last.style === word.style && last.link === word.link) {
      last.text += space + word.text;
    } else {
      if (last) last.text += space;
      line.push({ text: word.text, style: word.style, link: word.link });
    }
    lineWidth += spaceWidth + wordWidth;
  }
  if (line.length) lines.push(line);
  return lines;
};

// Writes one line of runs with its baseline at `baseline`.
Layout.prototype.writeLine = function (runs, x, baseline, size, color) {
  var command = "BT " + (color || "0 0 0") + " rg " + number(x) + " " +
                number(PAGE_HEIGHT - baseline) + " Td ";
  var runX = x;
  var underlines = [];
  for (var i = 0; i < runs.length; ++i) {
    var run = runs[i];
    var runWidth = this.textWidth(run.text, run.style, size);
    command += "/" + this.fonts[run.style].resourceName + " " + size + " Tf ";
    command += run.link ? "0.1 0.3 0.7 rg " : (color || "0 0 0") + " rg ";
    command += pdfString(run.text) + " Tj ";
    if (run.link) {
      var linkWidth = this.textWidth(run.text.replace(/ $/, ""), run.style, size);
      this.page.links.push({ rect: [runX, baseline - size, runX + linkWidth, baseline + size * 0.25],
                             uri: run.link });
      underlines.push("0.1 0.3 0.7 RG 0.6 w " + number(runX) + " " + number(PAGE_HEIGHT - baseline - 1.5) +
                      " m " + number(runX + linkWidth) + " " + number(PAGE_HEIGHT - baseline - 1.5) + " l S");
    }
    runX += runWidth;
  }
  this.draw(command + "ET");
  for (var u = 0; u < underlines.length; ++u) this.draw(underlines[u]);
};

function runsOf(content, style) {
  if (typeof content === "string") return [{ text: content, style: style }];
  return content.map(function (run) {
    return typeof run === "string" ? { text: run, style: style } : run;
  });
}

// A paragraph of flowing text; `content` is a string or a list of strings and
// runs ({text, style, link}).
Layout.prototype.paragraph = function (content, options) {
  options = options || {};
  var size = options.size || 11;
  var leading = size * 1.4;
  var indent = options.indent || 0;
  var lines = this.breakLines(runsOf(content, options.style || "regular"), size,
                              this.frame.width - indent);
  for (var i = 0; i < lines.length; ++i) {
    // Keep the last two lines of a paragraph together.
    this.ensureRoom(i === lines.length - 2 ? 2 * leading : leading);
    if (i === 0 && options.marker) {
      this.writeLine([{ text: options.marker, style: options.markerStyle || "regular" }],
                     this.frame.x + indent - options.markerWidth, this.y + size, size);
    }
    this.writeLine(lines[i], this.frame.x + indent, this.y + size, size, options.color);
    this.y += leading;
  }
  this.y += options.after === undefined ? size * 0.7 : options.after;
};

// A heading never ends a column: `keepWith` points (three lines unless given)
// of what follows must fit below it.
Layout.prototype.heading = function (text, level, keepWith) {
  var size = [24, 16, 13][level - 1];
  this.ensureRoom(size * 1.6 + (keepWith || 3 * 15));
  if (this.y > this.frame.top) this.y += size * 0.6;
  this.paragraph(text, { style: level === 3 ? "bold" : "sansBold", size: size, after: size * 0.35,
                         color: level === 1 ? "0.12 0.2 0.35" : "0.15 0.15 0.15" });
};

Layout.prototype.bullets = function (items, numbered) {
  for (var i = 0; i < items.length; ++i) {
    this.paragraph(items[i], { indent: 18, marker: numbered ? (i + 1) + "." : "\u2022",
                               markerWidth: 14, after: 3 });
  }
  this.y += 10;
};

// A table with a shaded header row; `widths` are fractions of the column.
// A table that fits on one page is never split.
Layout.prototype.table = function (header, rows, widths) {
  var size = 10;
  var leading = size * 1.35;
  var padding = 5;
  var frame = this.frame;
  var layout = this;
  var laidOut = [header].concat(rows).map(function (row, r) {
    var cells = row.map(function (text, c) {
      var cellWidth = frame.width * widths[c];
      return { width: cellWidth,
               lines: layout.breakLines([{ text: text, style: r === 0 ? "sansBold" : "sans" }], size,
                                        cellWidth - 2 * padding) };
    });
    var lineCount = Math.max.apply(null, cells.map(function (cell) { return cell.lines.length; }));
    return { cells: cells, height: lineCount * leading + 2 * padding };
  });
  var total = laidOut.reduce(function (sum, row) { return sum + row.height; }, 0);
  this.y += 4;
  if (total < PAGE_HEIGHT - 2 * MARGIN) this.ensureRoom(total);
  for (var r = 0; r < laidOut.length; ++r) {
    var cells = laidOut[r].cells;
    var height = laidOut[r].height;
    this.ensureRoom(height);
    frame = this.frame;
    var top = this.y;
    var box = number(frame.x) + " " + number(PAGE_HEIGHT - top - height) + " " + number(frame.width) +
              " " + number(height) + " re";
    if (r === 0) this.draw("0.86 0.9 0.95 rg " + box + " f");
    var x = frame.x;
    for (var k = 0; k < cells.length; ++k) {
      for (var l = 0; l < cells[k].lines.length; ++l)
        this.writeLine(cells[k].lines[l], x + padding, top + padding + size + l * leading, size);
      x += cells[k].width;
    }
    this.draw("0.5 0.5 0.5 RG 0.5 w " + box + " S");
    var divider = frame.x;
    for (var d = 0; d < cells.length - 1; ++d) {
      divider += cells[d].width;
      this.draw(number(divider) + " " + number(PAGE_HEIGHT - top) + " m " + number(divider) + " " +
                number(PAGE_HEIGHT - top - height) + " l S");
    }
    this.y += height;
  }
  this.y += 12;
};

// A picture drawn by `paint(x, y)` → [r, g, b] (0..255) for each pixel,
// shown `width` points wide and centred, with a caption below it.
Layout.prototype.picture = function (name, pixelWidth, pixelHeight, paint, width, caption) {
  var file = this.tempFolder + "/" + name + ".ppm";
  var buffer = new Buffer();
  buffer.writeLine("P6");
  buffer.writeLine(pixelWidth + " " + pixelHeight);
  buffer.writeLine("255");
  for (var y = 0; y < pixelHeight; ++y) {
    for (var x = 0; x < pixelWidth; ++x) {
      var rgb = paint(x, y);
      buffer.writeByte(rgb[0]);
      buffer.writeByte(rgb[1]);
      buffer.writeByte(rgb[2]);
    }
  }
  buffer.save(file);
  this.images[name] = this.doc.addImage(new Image(file));
  var height = width * pixelHeight / pixelWidth;
  this.ensureRoom(height + 30);
  var x0 = this.frame.x + (this.frame.width - width) / 2;
  this.draw("q " + number(width) + " 0 0 " + number(height) + " " + number(x0) + " " +
            number(PAGE_HEIGHT - this.y - height) + " cm /" + name + " Do Q");
  this.y += height + 6;
  this.paragraph(caption, { style: "italic", size: 9.5 });
  this.y += 4;
};

Layout.prototype.save = function (path) {
  var doc = this.doc;
  var resources = doc.addObject({ Font: this.fontObjects, XObject: this.images });
  for (var i = 0; i < this.pages.length; ++i) {
    var page = this.pages[i];
    doc.insertPage(-1, doc.addPage([0, 0, PAGE_WIDTH, PAGE_HEIGHT], 0, resources,
                                   page.content.join("\n")));
    var pdfPage = doc.loadPage(i);
    for (var k = 0; k < page.links.length; ++k) pdfPage.createLink(page.links[k].rect, page.links[k].uri);
  }
  var info = {};
  var keys = Object.keys(this.info);
  for (var j = 0; j < keys.length; ++j) info[keys[j]] = doc.newString(this.info[keys[j]]);
  doc.getTrailer().put("Info", doc.addObject(info));
  doc.getTrailer().get("Root").put("Lang", doc.newString("en"));
  doc.save(path, "compress,garbage=deduplicate");
};
