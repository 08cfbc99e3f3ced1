#!/usr/bin/env bash
# Converts the example game with both programs in a temporary copy and runs
# what they write in the engine stand-in: every module and the label index
# of scriptfold, with every asset an entry uses declared or preloaded, and
# blockwalker's output.lua.
#
# Usage: check_example.sh LUA SCRIPTFOLD BLOCKWALKER EXAMPLES_DIR
set -euo pipefail
lua=$1
scriptfold=$2
blockwalker=$3
examples=$4
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$examples/." "$work/"
rm -f "$work/output/"*.lua

(cd "$work" && "$scriptfold" >/dev/null)
(cd "$work" && "$blockwalker")

mapfile -t files < <(cd "$work/output" && ls -- *.lua)
status=0
"$lua" "$here/check_scriptfold.lua" --assets "$work/output" "${files[@]}" || status=1
"$lua" "$here/check_blockwalker.lua" "$work/output.lua" || status=1
exit $status
