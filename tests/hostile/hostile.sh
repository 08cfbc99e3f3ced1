#!/usr/bin/env bash
# Hostile-input cases of both programs: each runs a program in a fresh
# temporary folder and checks its message, its exit status and that no
# output file is lost or half-written.
#
# Usage: hostile.sh SCRIPTFOLD BLOCKWALKER CASE
# Exits 0 when the case passes, 77 when it cannot run here (permission
# cases as root without a way to drop privileges), 1 otherwise.
set -uo pipefail
scriptfold=$1
blockwalker=$2
case_name=$3

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
run="$work/run"
mkdir -p "$run/output"
cp "$scriptfold" "$work/scriptfold"
cp "$blockwalker" "$work/blockwalker"

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Runs a program in the run folder: $1 is "scriptfold" or "blockwalker", the
# rest its arguments. Sets status, and leaves stdout and stderr in $work.
as_user=()
program() {
  local name=$1
  shift
  (cd "$run" && "${as_user[@]}" "$work/$name" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null)
  status=$?
}

# Permission cases need a user whom the file modes bind; root is not one.
drop_privileges() {
  chmod -R a+rX "$work"
  [ "$(id -u)" -ne 0 ] && return 0
  if ! command -v setpriv >/dev/null ||
     ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    echo "cannot drop root privileges here; skipped"
    exit 77
  fi
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod -R a+w "$run"
}

expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
expect_stdout() { grep -qF -- "$1" "$work/stdout" || fail "no '$1' on standard output: $(cat "$work/stdout")"; }
expect_stderr() { grep -qF -- "$1" "$work/stderr" || fail "no '$1' on standard error: $(head -c 500 "$work/stderr")"; }
expect_same() { cmp -s "$1" "$2" || fail "$2 changed"; }
expect_no_leftovers() {
  local left
  left=$(find "$run" -name '*.tmp*')
  [ -z "$left" ] || fail "temporary files left behind: $left"
}
names() { printf 'm\n' >"$run/charnames.txt"; printf 'Mira\n' >"$run/charnames_fixed.txt"; }
old_module() { printf 'old module\r\n' >"$run/output/$1"; cp "$run/output/$1" "$work/old"; }
old_output() { printf 'old output\r\n' >"$run/output.lua"; cp "$run/output.lua" "$work/old"; }

case $case_name in
  scriptfold-invalid-utf8)
    names
    printf 'label start:\nm "caf\xe9"\n' >"$run/s.rpy"
    old_module s.lua
    program scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to load: s.rpy"
    expect_stderr "s.rpy:2: error: invalid UTF-8"
    expect_same "$work/old" "$run/output/s.lua"
    ;;
  scriptfold-nul-bytes)
    names
    printf 'label start:\nm "a\0b"\n"\0"\n' >"$run/s.rpy"
    program scriptfold s.rpy
    expect_status 0
    expect_stdout "succesful!"
    grep -qaF "$(printf 'SIZE_OF_ACTIVE_SCRIPT = 3;\r')" "$run/output/s.lua" || fail "module not written in full"
    ;;
  scriptfold-long-line)
    names
    { printf 'm "'; head -c 10000000 /dev/zero | tr '\0' 'a'; printf '"\n'; } >"$run/s.rpy"
    program scriptfold s.rpy
    expect_status 0
    [ "$(stat -c %s "$run/output/s.lua")" -gt 10000000 ] || fail "module shorter than the line"
    tail -c 30 "$run/output/s.lua" | grep -qaF 'SIZE_OF_ACTIVE_SCRIPT = 1;' || fail "module not written in full"
    ;;
  scriptfold-script-is-a-folder)
    mkdir "$run/s.rpy"
    old_module s.lua
    program scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to load: s.rpy"
    expect_same "$work/old" "$run/output/s.lua"
    ;;
  scriptfold-unreadable-script)
    printf '"Hello."\n' >"$run/s.rpy"
    old_module s.lua
    drop_privileges
    chmod 000 "$run/s.rpy"
    program scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to load: s.rpy"
    expect_same "$work/old" "$run/output/s.lua"
    ;;
  scriptfold-no-output-folder)
    rmdir "$run/output"
    printf '"Hello."\n' >"$run/s.rpy"
    program scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to write: ./output/s.lua"
    [ ! -e "$run/output" ] || fail "./output/ was created"
    ;;
  scriptfold-read-only-module)
    printf '"Hello."\n' >"$run/s.rpy"
    old_module s.lua
    drop_privileges
    chmod 444 "$run/output/s.lua"
    program scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to write: ./output/s.lua"
    expect_same "$work/old" "$run/output/s.lua"
    expect_no_leftovers
    ;;
  scriptfold-read-only-output-folder)
    printf '"Hello."\n' >"$run/s.rpy"
    old_module s.lua
    drop_privileges
    chmod 555 "$run/output"
    program scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to write: ./output/s.lua"
    expect_same "$work/old" "$run/output/s.lua"
    ;;
  scriptfold-full-disk)
    { printf 'label start:\n'; for i in $(seq 200); do printf '"Line %s of a script too long for the disk."\n' "$i"; done; } >"$run/s.rpy"
    old_module s.lua
    (ulimit -f 4 && program scriptfold s.rpy && echo "$status" >"$work/status")
    status=$(cat "$work/status")
    expect_status 1
    expect_stdout "Failed to write: ./output/s.lua"
    expect_same "$work/old" "$run/output/s.lua"
    expect_no_leftovers
    ;;
  blockwalker-invalid-utf8-and-nul)
    printf 'label start:\n\tcall say ("caf\xe9 \0 end")\n' >"$run/test.py"
    program blockwalker
    expect_status 0
    grep -qaF "$(printf 'say("caf\xe9 ')" "$run/output.lua" || fail "the bytes did not pass through"
    [ "$(tr -cd '\0' <"$run/output.lua" | wc -c)" -eq 1 ] || fail "the NUL byte did not pass through"
    ;;
  blockwalker-long-line)
    { printf 'label start:\n\tcall say ("'; head -c 10000000 /dev/zero | tr '\0' 'a'; printf '")\n'; } >"$run/test.py"
    program blockwalker
    expect_status 0
    [ "$(stat -c %s "$run/output.lua")" -gt 10000000 ] || fail "output.lua shorter than the line"
    ;;
  blockwalker-unreadable-test-py)
    printf 'label start:\n\tpath_end\n' >"$run/test.py"
    old_output
    drop_privileges
    chmod 000 "$run/test.py"
    program blockwalker
    expect_status 1
    expect_stdout "Failed to load: test.py"
    expect_same "$work/old" "$run/output.lua"
    ;;
  blockwalker-read-only-output)
    printf 'label start:\n\tpath_end\n' >"$run/test.py"
    old_output
    drop_privileges
    chmod 444 "$run/output.lua"
    program blockwalker
    expect_status 1
    expect_stdout "Failed to write: output.lua"
    expect_same "$work/old" "$run/output.lua"
    expect_no_leftovers
    ;;
  blockwalker-read-only-folder)
    printf 'label start:\n\tpath_end\n' >"$run/test.py"
    old_output
    drop_privileges
    chmod 555 "$run"
    program blockwalker
    expect_status 1
    expect_stdout "Failed to write: output.lua"
    expect_same "$work/old" "$run/output.lua"
    ;;
  blockwalker-full-disk)
    { printf 'label start:\n'; for i in $(seq 200); do printf '\tcall say ("Line %s of a file too long for the disk.")\n' "$i"; done; } >"$run/test.py"
    old_output
    (ulimit -f 4 && program blockwalker && echo "$status" >"$work/status")
    status=$(cat "$work/status")
    expect_status 1
    expect_stdout "Failed to write: output.lua"
    expect_same "$work/old" "$run/output.lua"
    expect_no_leftovers
    ;;
  *)
    echo "unknown case: $case_name"
    exit 1
    ;;
esac
exit $failed
