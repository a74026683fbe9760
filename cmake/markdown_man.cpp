// markdown_man NAME SECTION WHATIS INPUT.md OUTPUT
// Writes a man page in roff from one of docs/' Markdown guides, so the page and the guide
// are one text: `##` headings become sections (upper case), `###` subsections, paragraphs,
// `-` lists (with their continuation lines), fenced code blocks shown as they are, and
// tables as tagged paragraphs (the first cell the tag, the others after it). The `#`
// title line is left out: NAME is "NAME \- WHATIS". Inline `code` and **bold** are bold,
// *text* italic, [text](link) its text. Characters outside ASCII become groff's named
// glyphs or \[uXXXX], so `groff -man -ww` reads the page without a warning. Exit status 1
// with a message when a file cannot be read or written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// One UTF-8 character starting at text[at] as groff input; `at` moves past it.
std::string Glyph(std::string_view text, size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
  if (at + length > text.size()) length = 1;
  unsigned code = length == 1 ? byte : byte & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (text[at + i] & 0x3F);
  at += length;
  switch (code) {
    case 0x2014: return "\\(em";
    case 0x2013: return "\\(en";
    case 0x2192: return "\\(->";
    case 0x2190: return "\\(<-";
    case 0x2026: return "...";
    case 0x2018: case 0x2019: return "'";
    case 0x201C: case 0x201D: return "\"";
    case 0x00D7: return "\\(mu";
    case 0x2264: return "\\(<=";
    case 0x2265: return "\\(>=";
    default: break;
  }
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\[u%04X]", code);
  return buffer;
}

// Text as roff shows it literally.
std::string Escaped(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (static_cast<unsigned char>(c) >= 0x80) {
      out += Glyph(text, at);
      continue;
    }
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    ++at;
  }
  return out;
}

// Inline Markdown: `code`, **bold**, *italic*, [text](link).
std::string Inline(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '`') {
      const size_t close = text.find('`', at + 1);
      if (close != std::string_view::npos) {
        out += "\\fB" + Escaped(text.substr(at + 1, close - at - 1)) + "\\fR";
        at = close + 1;
        continue;
      }
    }
    if (text.substr(at, 2) == "**") {
      const size_t close = text.find("**", at + 2);
      if (close != std::string_view::npos) {
        out += "\\fB" + Inline(text.substr(at + 2, close - at - 2)) + "\\fR";
        at = close + 2;
        continue;
      }
    }
    if (text[at] == '*' && at + 1 < text.size() && text[at + 1] != ' ') {
      const size_t close = text.find('*', at + 1);
      if (close != std::string_view::npos) {
        out += "\\fI" + Inline(text.substr(at + 1, close - at - 1)) + "\\fR";
        at = close + 1;
        continue;
      }
    }
    if (text[at] == '[') {
      const size_t close = text.find("](", at);
      const size_t end = close == std::string_view::npos ? close : text.find(')', close);
      if (end != std::string_view::npos) {
        out += Inline(text.substr(at + 1, close - at - 1));
        at = end + 1;
        continue;
      }
    }
    const size_t next = text.find_first_of("`*[", at + 1);
    const size_t stop = next == std::string_view::npos ? text.size() : next;
    out += Escaped(text.substr(at, stop - at));
    at = stop;
  }
  return out;
}

// A text line of the page: a line that would start with a control character is guarded.
std::string TextLine(const std::string& text) {
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) return "\\&" + text + "\n";
  return text + "\n";
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string> Cells(std::string_view row) {
  std::string line = Trimmed(row);
  if (!line.empty() && line.front() == '|') line.erase(0, 1);
  if (!line.empty() && line.back() == '|') line.pop_back();
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (line[i] == '|') {
      cells.push_back(Trimmed(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  cells.push_back(Trimmed(cell));
  return cells;
}

bool IsTableRule(std::string_view line) {
  return line.find("---") != std::string_view::npos &&
         line.find_first_not_of("|-: ") == std::string_view::npos;
}

std::string Page(const std::string& name, const std::string& section, const std::string& whatis,
                 const std::vector<std::string>& lines) {
  std::string page = ".TH " + Upper(name) + " " + section + " \"\" \"plyforge\" \"" +
                     (section == "5" ? "File Formats" : "Plyforge") + "\"\n";
  page += ".SH NAME\n" + Escaped(name) + " \\- " + Escaped(whatis) + "\n";
  std::string paragraph;
  // What stands before the first `##` heading is the page's description.
  bool inSection = false;
  const auto startSection = [&] {
    if (!inSection) page += ".SH DESCRIPTION\n";
    inSection = true;
  };
  const auto flush = [&] {
    if (!paragraph.empty()) page += TextLine(Inline(paragraph));
    paragraph.clear();
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trimmed(lines[i]);
    const bool heading = lines[i].rfind("#", 0) == 0;
    if (!heading && !line.empty()) startSection();
    if (lines[i].rfind("```", 0) == 0) {
      flush();
      page += ".PP\n.RS 4\n.nf\n";
      for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i) {
        page += TextLine(Escaped(lines[i]));
      }
      page += ".fi\n.RE\n";
    } else if (line.empty()) {
      flush();
    } else if (lines[i].rfind("# ", 0) == 0) {
      flush();
    } else if (lines[i].rfind("## ", 0) == 0) {
      flush();
      page += ".SH \"" + Upper(Inline(line.substr(3))) + "\"\n";
      inSection = true;
    } else if (lines[i].rfind("### ", 0) == 0) {
      flush();
      page += ".SS \"" + Inline(line.substr(4)) + "\"\n";
    } else if (line.front() == '|') {
      flush();
      // The header row names the columns; each body row is one tagged paragraph.
      const std::vector<std::string> header = Cells(line);
      if (i + 1 < lines.size() && IsTableRule(lines[i + 1])) ++i;
      for (; i + 1 < lines.size() && Trimmed(lines[i + 1]).rfind('|', 0) == 0; ++i) {
        const std::vector<std::string> cells = Cells(lines[i + 1]);
        page += ".TP\n" + TextLine(Inline(cells.empty() ? std::string() : cells[0]));
        std::string rest;
        for (size_t c = 1; c < cells.size(); ++c) {
          if (cells[c].empty()) continue;
          const std::string label = c < header.size() ? header[c] + ": " : "";
          rest += (rest.empty() ? "" : "; ") + label + cells[c];
        }
        page += TextLine(Inline(rest));
      }
    } else if (lines[i].rfind("- ", 0) == 0) {
      flush();
      page += ".IP \\(bu 2\n";
      paragraph = line.substr(2);
      while (i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0 && !Trimmed(lines[i + 1]).empty()) {
        paragraph += ' ';
        paragraph += Trimmed(lines[++i]);
      }
      flush();
    } else {
      if (paragraph.empty()) page += ".PP\n";
      paragraph += (paragraph.empty() ? "" : " ") + line;
    }
  }
  flush();
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: markdown_man NAME SECTION WHATIS INPUT.md OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[4], std::ios::binary);
  if (!in) {
    std::cerr << "markdown_man: cannot read " << argv[4] << "\n";
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string page = Page(argv[1], argv[2], argv[3], lines);
  std::ofstream out(argv[5], std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "markdown_man: cannot write " << argv[5] << "\n";
    return 1;
  }
  return 0;
}
