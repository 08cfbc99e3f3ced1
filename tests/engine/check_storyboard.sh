#!/usr/bin/env bash
# Writes the storyboard of one path of the ported example game
# (scripts/check-port --storyboard) and opens it in headless Chromium: the
# page must have one frame per line that check-port prints for the path, in
# order, each decision marking the choice taken; every picture must load
# (none broken, none a placeholder: the example has them all); the
# name input, which the port answers with its default, must be marked on the frame of the first line after
# it; and a screenshot of the first frame must not be blank.
#
# Usage: check_storyboard.sh LUA SCRIPTFOLD PNG_COLOURS EXAMPLE_DIR
#                            [--game-images] [--embed] [--text TEXT] CHOICE...
#   --game-images  no engine folder: the pictures come from game/images/
#   --embed        the pictures are put into the page
#   --text TEXT    the game's first line of narration is TEXT instead
# Exits 77 (skipped) when Chromium is not installed.
set -euo pipefail
lua=$1
scriptfold=$2
png_colours=$3
example=$4
shift 4
assets=yes
embed=()
text=
while [ $# -gt 0 ] && [[ $1 == --* ]]; do
  case $1 in
    --game-images) assets=; shift ;;
    --embed) embed=(--embed); shift ;;
    --text) text=$2; shift 2 ;;
    *) echo "unknown option $1"; exit 2 ;;
  esac
done
chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ]; then
  echo "chromium not found: the storyboard is not opened (Debian: apt-get install chromium)"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$example/game" "$work/"
if [ -n "$text" ]; then
  TEXT=$text python3 -c '
import os, sys
path = sys.argv[1]
lines = open(path, encoding="utf-8").read().split("\n")
at = next(k for k, line in enumerate(lines) if line.startswith("    \"The carter"))
lines[at] = "    \"" + os.environ["TEXT"].replace("\\", "\\\\").replace("\"", "\\\"") + "\""
open(path, "w", encoding="utf-8").write("\n".join(lines))' "$work/game/script.rpy"
fi
(cd "$work" && "$scriptfold" --init >/dev/null 2>&1 && "$scriptfold" --renpy >/dev/null 2>"$work/warnings.txt")
options=(--warnings "$work/warnings.txt" "${embed[@]}")
if [ -n "$assets" ]; then
  (cd "$work" && "$scriptfold" --renpy --assets engine >/dev/null 2>&1)
  options=(--assets "$work/engine" "${options[@]}")
fi
export LUA=$lua
"$here/../../scripts/check-port" "$work" "$@" >"$work/lines.txt"
"$here/../../scripts/check-port" "${options[@]}" --storyboard "$work/board/story.html" "$work" "$@" >/dev/null

browse=("$chromium" --headless --no-sandbox --disable-gpu --hide-scrollbars --virtual-time-budget=5000
        --user-data-dir="$work/profile" --window-size=1280,800)
"${browse[@]}" --dump-dom "file://$work/board/story.html" >"$work/dom.html" 2>/dev/null
(cd "$work" && "${browse[@]}" --screenshot="$work/first.png" "file://$work/board/story.html" >/dev/null 2>&1)

python3 - "$work/lines.txt" "$work/dom.html" <<'EOF'
import html.parser, sys

class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.frames, self.images, self.missing, self.body = [], [], 0, {}
        self.in_lost = False
        self.open = None  # what the text being read belongs to: "taken" or "lost"
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        if tag == "body":
            self.body = a
        elif tag == "section" and "frame" in classes:
            self.frames.append({"attrs": a, "taken": "", "lost": []})
        elif tag == "img":
            self.images.append(a.get("src") or "")
        if "missing" in classes:
            self.missing += 1
        if tag == "ul" and "lost" in classes:
            self.in_lost = True
        elif tag == "li" and self.in_lost:
            self.open = "lost"
            self.frames[-1]["lost"].append("")
        elif tag == "li" and "taken" in classes:
            self.open = "taken"
        elif tag == "span":
            self.open = None
    def handle_endtag(self, tag):
        if tag == "li":
            self.open = None
        elif tag == "ul":
            self.in_lost = False
    def handle_data(self, data):
        if self.open == "taken":
            self.frames[-1]["taken"] += data
        elif self.open == "lost":
            self.frames[-1]["lost"][-1] += data

lines = [line for line in open(sys.argv[1], encoding="utf-8").read().split("\n")
         if line and line != "(end)" and not line.startswith("(menu: ")]
page = Page()
page.feed(open(sys.argv[2], encoding="utf-8").read())
faults = []
shown = []
for frame in page.frames:
    attrs = frame["attrs"]
    if "data-shown" in attrs:
        shown.append(attrs["data-shown"])
    if attrs.get("data-taken"):
        shown.append("> " + attrs["data-taken"])
        if frame["taken"].strip() != attrs["data-taken"]:
            faults.append("decision %s marks '%s' as taken, not '%s'" % (attrs["id"], frame["taken"], attrs["data-taken"]))
if shown != lines:
    faults.append("the frames show other lines than check-port prints:\n  frames:  %s\n  printed: %s" % (shown, lines))
if page.body.get("data-broken") != "0":
    faults.append("pictures that do not load: %s" % page.body.get("data-broken"))
if page.missing or not page.images:
    faults.append("%d picture(s) drawn as placeholders, %d loaded" % (page.missing, len(page.images)))
input_lost = [f for f in page.frames if any("script.rpy:21: warning: name entry" in w for w in f["lost"])]
if len(input_lost) != 1 or not input_lost[0]["attrs"].get("data-shown", "").startswith("Nuala Ferré: You must be"):
    faults.append("the name input (script.rpy:21) is not marked on the first line after it")
for fault in faults:
    print(fault)
print("%d frames, %d pictures" % (len(page.frames), len(page.images)))
sys.exit(1 if faults else 0)
EOF
"$png_colours" "$work/first.png"
