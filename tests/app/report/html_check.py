#!/usr/bin/env python3
"""A strict walk over an HTML page with Python's html.parser: every element
closed in order (void elements never closed), no stray text outside the
body, ids unique, references to ids resolved, a lang, one <title>, headings
in order without skipped levels, each chart an image with a title and a
description, no external resource (src or href to a network or file).
Prints each problem; exit 1 when there is any.

    html_check.py FILE
"""
import html.parser
import re
import sys

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
# Elements whose end tag HTML lets a page leave out; a strict page closes them all the same.
SVG_VOID_OK = {"rect", "path", "circle", "line", "polyline", "polygon", "ellipse"}


class Walk(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.problems, self.ids, self.refs = [], [], set(), []
        self.titles, self.lang, self.heading, self.svgs = 0, None, 0, []
        self.doctype = False

    def error_at(self, msg):
        self.problems.append("line %d: %s" % (self.getpos()[0], msg))

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        self.start(tag, attrs, False)

    def handle_startendtag(self, tag, attrs):
        self.start(tag, attrs, True)

    def start(self, tag, attrs, closed):
        a = dict(attrs)
        if len(a) != len(attrs):
            self.error_at("<%s> repeats an attribute" % tag)
        if "id" in a:
            if a["id"] in self.ids:
                self.error_at("id %r twice" % a["id"])
            self.ids.add(a["id"])
        for name in ("aria-labelledby", "aria-describedby", "data-readout"):
            if name in a:
                self.refs.extend((name, r) for r in a[name].split())
        for name in ("src", "href"):
            if name in a and re.match(r"(?i)\s*(https?:|//|file:|ftp:)", a[name]):
                self.error_at("<%s %s=%r> reaches outside the page" % (tag, name, a[name]))
        if tag == "link" and a.get("rel") == "stylesheet":
            self.error_at("an external stylesheet")
        if tag == "html":
            self.lang = a.get("lang")
        if tag == "title" and not any(t == "svg" for t, _ in self.stack):
            self.titles += 1
        if re.fullmatch(r"h[1-6]", tag):
            level = int(tag[1])
            if level > self.heading + 1:
                self.error_at("<%s> after <h%d>" % (tag, self.heading))
            self.heading = level
        if tag == "svg":
            self.svgs.append({"role": a.get("role"), "hidden": a.get("aria-hidden") == "true", "title": 0, "desc": 0})
        if self.svgs and tag in ("title", "desc") and self.stack and self.stack[-1][0] == "svg":
            self.svgs[-1][tag] += 1
        if tag in VOID or (closed and tag in SVG_VOID_OK and any(t == "svg" for t, _ in self.stack)):
            return
        if closed:
            self.error_at("<%s/> is not an element that closes itself" % tag)
            return
        self.stack.append((tag, self.getpos()[0]))

    def handle_endtag(self, tag):
        if tag in VOID:
            self.error_at("</%s> closes a void element" % tag)
            return
        if not self.stack or self.stack[-1][0] != tag:
            self.error_at("</%s> while <%s> is open" % (tag, self.stack[-1][0] if self.stack else "nothing"))
            return
        self.stack.pop()

    def handle_data(self, data):
        if data.strip() and not self.stack:
            self.error_at("text outside <html>: %r" % data.strip()[:40])


def check(text):
    w = Walk()
    w.feed(text)
    w.close()
    p = list(w.problems)
    if not w.doctype:
        p.append("no <!DOCTYPE html>")
    for tag, line in w.stack:
        p.append("<%s> of line %d never closed" % (tag, line))
    if not w.lang:
        p.append("no lang on <html>")
    if w.titles != 1:
        p.append("%d page titles" % w.titles)
    for name, ref in w.refs:
        if ref not in w.ids:
            p.append("%s names %r, which no element has" % (name, ref))
    for i, s in enumerate(w.svgs):
        if not s["hidden"] and (s["role"] != "img" or s["title"] != 1 or s["desc"] != 1):
            p.append("chart %d is no image with one title and one description" % (i + 1))
    if "\ufffd" in text:
        p.append("a replacement character: bytes were lost")
    return p


if __name__ == "__main__":
    problems = check(open(sys.argv[1], encoding="utf-8").read())
    for q in problems:
        print(q)
    sys.exit(1 if problems else 0)
