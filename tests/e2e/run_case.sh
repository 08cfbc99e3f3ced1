#!/usr/bin/env bash
# Runs one end-to-end case: copies the case's input/ folder into a fresh
# temporary folder, runs the program there with the arguments in "args"
# (one per line; the file may be missing), and compares the result with
# expected/: every file under expected/files must exist with exactly those
# bytes, no other file may appear or change, no input file or folder may go
# unless expected/deleted names it (one path per line, relative to the run
# folder), and standard output, standard error and the exit status
# must equal expected/stdout, expected/stderr and expected/status when those
# files exist. A case may borrow its inputs from
# another folder ("input_from") and drop files left there by earlier runs
# ("input_remove", one pattern per line; a folder goes with what it holds).
#
# Usage: run_case.sh PROGRAM CASE_DIR [--update]
# With --update the expected/ folder is rewritten from the actual result.
set -u
program=$1
case_dir=$2
update=${3:-}

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/run"
if [ -f "$case_dir/input_from" ]; then
  # A case may take its inputs from another folder of the repository,
  # named relative to the case folder.
  cp -a "$case_dir/$(cat "$case_dir/input_from")/." "$work/run/"
fi
if [ -f "$case_dir/input_remove" ]; then
  # Files a borrowed folder may hold from earlier runs (generated output),
  # one pattern per line, relative to the run folder; removed before the
  # case's own input/ is copied over it.
  while IFS= read -r pattern; do
    [ -n "$pattern" ] && (cd "$work/run" && rm -rf -- $pattern)
  done < "$case_dir/input_remove"
fi
if [ -d "$case_dir/input" ]; then
  cp -a "$case_dir/input/." "$work/run/"
fi
find "$work/run" -name .keep -delete
# Keep a copy of the inputs to tell what the run changed.
cp -a "$work/run" "$work/before"

args=()
if [ -f "$case_dir/args" ]; then
  mapfile -t args < "$case_dir/args"
fi

(cd "$work/run" && "$program" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null)
status=$?
echo "$status" > "$work/status"

# What the run created or changed: every file that differs from the inputs.
mkdir -p "$work/files"
(cd "$work/run" && find . -type f -print0) | while IFS= read -r -d '' f; do
  if ! cmp -s "$work/run/$f" "$work/before/$f" 2>/dev/null; then
    mkdir -p "$work/files/$(dirname "$f")"
    cp "$work/run/$f" "$work/files/$f"
  fi
done

# What the run deleted: every input file or folder that is no longer there
# as a file or folder.
(cd "$work/before" && find . -mindepth 1 \( -type f -o -type d \) -print0) | while IFS= read -r -d '' f; do
  if { [ -f "$work/before/$f" ] && [ ! -f "$work/run/$f" ]; } ||
     { [ -d "$work/before/$f" ] && [ ! -d "$work/run/$f" ]; }; then
    printf '%s\n' "${f#./}"
  fi
done | LC_ALL=C sort >"$work/deleted"

if [ "$update" = "--update" ]; then
  rm -rf "$case_dir/expected"
  mkdir -p "$case_dir/expected"
  cp -a "$work/files" "$case_dir/expected/files"
  [ -s "$work/deleted" ] && cp "$work/deleted" "$case_dir/expected/deleted"
  cp "$work/stdout" "$work/stderr" "$work/status" "$case_dir/expected/"
  echo "updated $case_dir"
  exit 0
fi

failed=0
expected="$case_dir/expected"
mkdir -p "$work/empty"
exp_files="$expected/files"
[ -d "$exp_files" ] || exp_files="$work/empty"
if ! diff -r "$exp_files" "$work/files" >"$work/diff" 2>&1; then
  echo "output files differ from $exp_files:"
  cat "$work/diff"
  failed=1
fi
exp_deleted="$expected/deleted"
[ -f "$exp_deleted" ] || exp_deleted=/dev/null
while IFS= read -r f; do
  echo "deleted: $f"
  failed=1
done < <(LC_ALL=C sort "$exp_deleted" | LC_ALL=C comm -13 - "$work/deleted")
while IFS= read -r f; do
  echo "not deleted: $f"
  failed=1
done < <(LC_ALL=C sort "$exp_deleted" | LC_ALL=C comm -23 - "$work/deleted")
for stream in stdout stderr status; do
  if [ -f "$expected/$stream" ] && ! cmp -s "$expected/$stream" "$work/$stream"; then
    echo "$stream differs; expected:"
    cat -A "$expected/$stream"
    echo "actual:"
    cat -A "$work/$stream"
    failed=1
  fi
done
exit $failed
