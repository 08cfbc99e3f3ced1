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

# Runs a program as `program` does, within $1 seconds and $2 KiB of address
# space (0: no limit): an input it must refuse at once may neither block
# it nor fill the memory. Sets status (124 when the time ran out).
program_within() {
  local seconds=$1 memory=$2 name=$3
  shift 3
  (
    [ "$memory" -eq 0 ] || ulimit -v "$memory"
    cd "$run" && timeout "$seconds" "$work/$name" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null
    echo $? >"$work/status"
  )
  status=$(cat "$work/status")
}

# A sanitizer build reserves far more address space than a memory limit
# leaves; such a build skips the cases that need one.
need_memory_limit() {
  if ! (ulimit -v "$1" && "$work/scriptfold" --version >/dev/null 2>&1); then
    echo "the programs cannot start within $1 KiB of address space here (a sanitizer build?); skipped"
    exit 77
  fi
}

# Gives the id of a process that has ended.
ended_process() {
  sh -c 'exit 0' &
  local pid=$!
  wait "$pid"
  echo "$pid"
}

# Starts program $1 in the run folder on the rest of the arguments in the
# background, kills it (SIGKILL) as soon as a temporary file of its own
# shows in folder $2, and waits for it; fails when it ended before.
kill_while_writing() {
  local name=$1 dir=$2 pid
  shift 2
  (cd "$run" && exec "$work/$name" "$@" >/dev/null 2>&1 </dev/null) &
  pid=$!
  until compgen -G "$dir/*.tmp[0-9]*" >/dev/null; do
    kill -0 "$pid" 2>/dev/null || { fail "$name ended before it wrote a temporary file"; return; }
    sleep 0.005
  done
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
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
  scriptfold-nul-in-script-list)
    # The system would open the name only up to the NUL: "a", another file.
    names
    printf 'label ch_a:\n"A."\n' >"$run/a"
    printf 'label ch_b:\n"B."\n' >"$run/b.rpy"
    printf 'a\0x.rpy\nb.rpy\n' >"$run/scriptfiles.txt"
    program scriptfold
    expect_status 1
    tr '\0' '@' <"$work/stdout" | grep -qF "Failed to load: a@x.rpy" || fail "the listed name is not 'Failed to load'"
    expect_stderr "warning: not read: its name holds a NUL byte, so it names no file"
    [ "$(ls "$run/output")" = "$(printf 'LabelIndex.lua\nb.lua')" ] || fail "output holds $(ls "$run/output")"
    grep -qaF 'LABELINDEX["b"] = "b.lua";' "$run/output/LabelIndex.lua" || fail "label b not indexed"
    grep -qaF 'LABELINDEX["a"]' "$run/output/LabelIndex.lua" && fail "label a indexed"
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
  scriptfold-fifo-inputs)
    # A script named on the command line, then the list files of a batch.
    names
    mkfifo "$run/s.rpy"
    old_module s.lua
    program_within 20 0 scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to load: s.rpy"
    expect_stderr "s.rpy: warning: not read: it is a FIFO (named pipe), not a regular file; only regular files are read"
    expect_same "$work/old" "$run/output/s.lua"
    rm "$run/charnames.txt"
    mkfifo "$run/charnames.txt" "$run/scriptfiles.txt"
    program_within 20 0 scriptfold
    expect_status 1
    expect_stdout "Failed to load: ./charnames.txt"
    expect_stdout "Failed to load: ./scriptfiles.txt"
    expect_stderr "./scriptfiles.txt: warning: not read: it is a FIFO"
    ;;
  scriptfold-device-inputs)
    need_memory_limit 300000
    names
    ln -s /dev/zero "$run/s.rpy"
    ln -sf /dev/zero "$run/charnames.txt"
    old_module s.lua
    program_within 20 300000 scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to load: ./charnames.txt"
    expect_stdout "Failed to load: s.rpy"
    expect_stderr "s.rpy: warning: not read: it is a character device, not a regular file"
    expect_same "$work/old" "$run/output/s.lua"
    ;;
  scriptfold-too-large)
    need_memory_limit 300000
    names
    printf 'label start:\n"' >"$run/s.rpy"
    truncate -s 1073741825 "$run/s.rpy"  # sparse: no room taken on the disk
    old_module s.lua
    program_within 20 300000 scriptfold s.rpy
    expect_status 1
    expect_stdout "Failed to load: s.rpy"
    expect_stderr "s.rpy: warning: not read: it holds 1073741825 bytes, more than the 1073741824 (1 GiB) an input file may hold"
    expect_same "$work/old" "$run/output/s.lua"
    ;;
  scriptfold-out-of-memory)
    need_memory_limit 400000
    names
    # 300 MB of one line of NUL bytes (valid UTF-8) within 400 MB of address space.
    printf 'label start:\n' >"$run/s.rpy"
    truncate -s 300000000 "$run/s.rpy"
    old_module s.lua
    program_within 60 400000 scriptfold s.rpy
    expect_status 1
    expect_stdout "failed!"
    expect_stderr "scriptfold: error: out of memory"
    expect_same "$work/old" "$run/output/s.lua"
    expect_no_leftovers
    ;;
  scriptfold-label-index-name)
    names
    printf 'label ch_start:\n"Hello."\n' >"$run/a.rpy"
    printf 'label ch_index:\n"Mine."\n' >"$run/LabelIndex.rpy"
    printf 'LabelIndex.rpy\na.rpy\n' >"$run/scriptfiles.txt"
    program scriptfold
    expect_status 1
    expect_stdout "Failed to load: LabelIndex.rpy"
    expect_stdout "failed!"
    expect_stderr "LabelIndex.rpy: warning: not converted: its module would be ./output/LabelIndex.lua, the label index's file; rename the script"
    grep -qaF 'LABELINDEX["start"] = "a.lua";' "$run/output/LabelIndex.lua" || fail "the label index lost a.rpy's label"
    grep -qaF 'index' "$run/output/LabelIndex.lua" && fail "the label index holds the refused script's label"
    cp "$run/output/LabelIndex.lua" "$work/index"
    program scriptfold LabelIndex.rpy
    expect_status 1
    expect_same "$work/index" "$run/output/LabelIndex.lua"
    ;;
  scriptfold-lone-cr)
    names
    printf 'label start:\r"One."\r"Two."\r' >"$run/s.rpy"
    program scriptfold s.rpy
    expect_status 0
    expect_stderr "s.rpy:1: warning: a carriage return without a line feed (an old Mac line end) ends no line, so the lines around it are read as one; convert the file's line ends"
    ;;
  scriptfold-leftover-of-killed-run)
    names
    yes '"A line of a script long enough to take a while to write."' | head -n 400000 >"$run/s.rpy"
    kill_while_writing scriptfold "$run/output" s.rpy
    [ -n "$(find "$run/output" -name 's.lua.tmp*')" ] || fail "the killed run left no temporary file to clean up"
    dead=$(ended_process)
    # Files of another name, and the file of a run still going (this shell's), stay.
    for name in "notes.txt.tmp$dead-0abcd" "s.lua.tmp$$-0abcd" "s.lua.tmp$dead-0ab"; do
      printf 'not yours\n' >"$run/output/$name"
    done
    printf 'left\n' >"$run/charnames.txt.tmp$dead-3wxyz"
    program scriptfold s.rpy
    expect_status 0
    left=$(cd "$run/output" && find . -name '*.tmp*' -printf '%P\n' | sort | tr '\n' ' ')
    [ "$left" = "notes.txt.tmp$dead-0abcd s.lua.tmp$$-0abcd s.lua.tmp$dead-0ab " ] || fail "left in output/: $left"
    [ -e "$run/charnames.txt.tmp$dead-3wxyz" ] || fail "a conversion removed a file outside output/"
    program scriptfold --init
    [ ! -e "$run/charnames.txt.tmp$dead-3wxyz" ] || fail "--init left a dead run's temporary file beside the lists"
    ;;
  blockwalker-fifo-test-py)
    mkfifo "$run/test.py"
    old_output
    program_within 20 0 blockwalker
    expect_status 1
    expect_stdout "Failed to load: test.py"
    expect_stderr "test.py: warning: not read: it is a FIFO (named pipe), not a regular file; only regular files are read"
    expect_same "$work/old" "$run/output.lua"
    ;;
  blockwalker-device-test-py)
    need_memory_limit 300000
    ln -s /dev/zero "$run/test.py"
    old_output
    program_within 20 300000 blockwalker
    expect_status 1
    expect_stdout "Failed to load: test.py"
    expect_stderr "test.py: warning: not read: it is a character device, not a regular file"
    expect_same "$work/old" "$run/output.lua"
    ;;
  blockwalker-too-large)
    need_memory_limit 300000
    printf 'label a:\n\t' >"$run/test.py"
    truncate -s 1073741825 "$run/test.py"
    old_output
    program_within 20 300000 blockwalker
    expect_status 1
    expect_stdout "Failed to load: test.py"
    expect_stderr "test.py: warning: not read: it holds 1073741825 bytes, more than the 1073741824 (1 GiB) an input file may hold"
    expect_same "$work/old" "$run/output.lua"
    ;;
  blockwalker-out-of-memory)
    need_memory_limit 400000
    # One statement of 300 MB within 400 MB of address space.
    printf 'label a:\n\tx' >"$run/test.py"
    truncate -s 300000000 "$run/test.py"
    old_output
    program_within 60 400000 blockwalker
    expect_status 1
    expect_stdout "Failed to output"
    expect_stderr "blockwalker: error: out of memory; output.lua is as it was"
    expect_same "$work/old" "$run/output.lua"
    expect_no_leftovers
    ;;
  blockwalker-lone-cr)
    printf 'label a:\r\tcall say ("x")\r' >"$run/test.py"
    program blockwalker
    expect_status 0
    expect_stderr "test.py:1: warning: a carriage return without a line feed (an old Mac line end) ends no line"
    ;;
  blockwalker-leftover-of-killed-run)
    { printf 'label start:\n'; yes '	call say ("A statement of a file long enough to take a while to write.")' | head -n 1500000; } >"$run/test.py"
    kill_while_writing blockwalker "$run"
    [ -n "$(find "$run" -name 'output.lua.tmp*')" ] || fail "the killed run left no temporary file to clean up"
    printf 'not yours\n' >"$run/output.lua.tmp$$-0abcd"
    program blockwalker
    expect_status 0
    left=$(cd "$run" && find . -name '*.tmp*' -printf '%P\n' | tr '\n' ' ')
    [ "$left" = "output.lua.tmp$$-0abcd " ] || fail "left beside output.lua: $left"
    ;;
  *)
    echo "unknown case: $case_name"
    exit 1
    ;;
esac
exit $failed
