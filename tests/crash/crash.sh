#!/usr/bin/env bash
# Crash safety of both programs' output files. A program that is killed
# (SIGKILL) at any moment must leave every file it writes either as it was
# before the run or as the run makes it, never a part of it; a later run
# must then succeed, put every file right and remove the killed run's
# temporary files, and nothing that is not the program's own may be touched. Two scriptfold runs in one folder at once
# must both succeed and never show a half-written module in between. The
# same holds for the pictures of the engine's folder (scriptfold --renpy
# --assets engine).
#
# Usage: crash.sh SCRIPTFOLD BLOCKWALKER CASE [SCALE]
#   CASE: scriptfold-kill, scriptfold-two-runs, scriptfold-assets-kill or
#   blockwalker-kill
#   SCALE: percent of the full input size (default 100); a sanitizer build,
#   which runs several times slower, uses less.
# Exits 0 when the case passes, 1 otherwise.
set -uo pipefail
scriptfold=$1
blockwalker=$2
case_name=$3
scale=${4:-100}

work=$(mktemp -d)
running=()  # the programs started in the background and not yet waited for
reference_times=()  # how long the full runs that made the reference outputs took, in ms
arguments=()  # what the program is run with
trap 'for p in "${running[@]}"; do kill -KILL "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
cp "$scriptfold" "$work/scriptfold"
cp "$blockwalker" "$work/blockwalker"

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# ---------------------------------------------------------------------------
# Inputs

# Writes a game into folder $1 in version $2 (A or B) with $3 scripts: the
# name lists, scriptfiles.txt, the scripts under game/chapterN/ and an empty
# output/. Most scripts are small; every 40th is long enough to take many
# writes. Version B changes every text and label and adds lines, so no
# module, nor the label index, is the same in both versions.
make_game() {
  local dir=$1 version=$2 count=$3 chapter
  mkdir -p "$dir/output"
  for ((chapter = 1; chapter <= (count + 49) / 50; ++chapter)); do mkdir -p "$dir/game/chapter$chapter"; done
  printf 'm\nk\no\n' >"$dir/charnames.txt"
  printf 'Mira\nKai\nOren \303\230deg\303\245rd\n' >"$dir/charnames_fixed.txt"
  awk -v dir="$dir" -v version="$version" -v count="$count" '
    function pick(n) { return int(rand() * n) }
    function sentence(   s, w, words) {
      words = 3 + pick(12)
      s = word[pick(nwords)]
      for (w = 1; w < words; ++w) s = s (pick(9) == 0 ? ", " : " ") word[pick(nwords)]
      return s (pick(4) == 0 ? "?" : pick(3) == 0 ? "..." : ".")
    }
    BEGIN {
      srand(version == "A" ? 11 : 23)
      nwords = split("the light harbour storm tea house keeper lamp night wind sea boat letter door " \
                     "old quiet cold never always again slowly said looked waited smiled caf\303\251 " \
                     "na\303\257ve rain stairs rope gull shore pier lantern map voice island", word, " ")
      for (i = 0; i < count; ++i) {
        chapter = int(i / 50) + 1
        path = "game/chapter" chapter "/s" i ".rpy"
        list = list path "\n"
        file = dir "/" path
        lines = (i % 40 == 7) ? 2500 : 120 + (i * 53) % 160
        if (version == "B") lines += 10 + i % 7
        labels = 0
        print "# Script " i ", version " version "." > file
        print "label s" i "_" version "_start:" > file
        print "scene bg room" (i % 5) > file
        for (j = 0; j < lines; ++j) {
          r = pick(100)
          if (r < 45) print substr("mko", 1 + pick(3), 1) " \"" version j ": " sentence() "\"" > file
          else if (r < 70) print "\"" sentence() " (" version ")\"" > file
          else if (r < 73) print "\"Stranger\" \"I said \\\"" sentence() "\\\"\"" > file
          else if (r < 80) print "show " substr("mko", 1 + pick(3), 1) " mood" pick(6) (pick(3) == 0 ? " at left" : "") > file
          else if (r < 83) print "with dissolve" > file
          else if (r < 86) print "hide " substr("mko", 1 + pick(3), 1) > file
          else if (r < 88) print "play music track" pick(4) > file
          else if (r < 91) print "play sound sfx" pick(6) > file
          else if (r < 93) print "pause 0.5" > file
          else if (r < 95) {
            print "menu:\n    m \"" sentence() "\"\n    \"Yes\":\n        jump s" i "_" version "_" (labels + 1) \
                  "\n    \"No\":\n        jump s" i "_" version "_" (labels + 1) > file
            print "label s" i "_" version "_" (++labels) ":" > file
          }
          else if (r < 97) print "label s" i "_" version "_" (++labels) ":" > file
          else print "" > file
        }
        close(file)
      }
      printf "// Scripts in play order.\n%s", list > (dir "/scriptfiles.txt")
    }'
}

# Writes a test.py of about $2 labels into folder $1 in version $3 (A or B);
# version B changes every text and adds statements.
make_test_py() {
  local dir=$1 labels=$2 version=$3
  mkdir -p "$dir"
  awk -v labels="$labels" -v version="$version" '
    BEGIN {
      srand(version == "A" ? 5 : 9)
      for (l = 0; l < labels; ++l) {
        print "label L" l ":"
        statements = 20 + int(rand() * 40) + (version == "B" ? 3 : 0)
        for (s = 0; s < statements; ++s) {
          r = int(rand() * 10)
          if (r < 4) print "\tcall say (\"Mira\", \"" version " " l "." s ": the lamp is lit, caf\303\251 closed.\")"
          else if (r < 6) print "\t$ score_" int(rand() * 50) " += 1"
          else if (r < 8) print "\tif score > " s ":\n\t\t$ trust += 1\n\t\tpath_end\n\telse:\n\t\tjump_out L" (l + 1)
          else if (r < 9) print "\tcall show_char (\"mira\", \"smile\", is_h=False)"
          else print "\tpath_end"
        }
      }
    }' >"$dir/test.py"
}

# ---------------------------------------------------------------------------
# Running

# Runs program $1 in folder $2 to its end; sets status and elapsed (ms).
run_program() {
  local start
  start=$(date +%s%N)
  (cd "$2" && exec "$work/$1" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null)
  status=$?
  elapsed=$((($(date +%s%N) - start) / 1000000))
}

# Starts program $1 in folder $2 in the background; sets pid.
start_program() {
  (cd "$2" && exec "$work/$1" "${arguments[@]}" >/dev/null 2>&1 </dev/null) &
  pid=$!
  running+=("$pid")
}

# Sleeps for $1 milliseconds.
sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

# Stops the program $pid (SIGSTOP) and waits until it stands still, every
# thread of it; gives 1 when it has ended.
freeze() {
  local task stat state
  kill -STOP "$pid" 2>/dev/null || return 1
  for task in "/proc/$pid/task/"*; do
    while read -r stat 2>/dev/null <"$task/stat"; do
      state=${stat##*) }
      case ${state%% *} in
        T | t) break ;;
        Z | X) return 1 ;;
      esac
    done
  done
  [ -d "/proc/$pid" ] || return 1
  return 0
}

# Gives 0 when the stopped program $pid is replacing NAME ($2) in folder $1
# (NAME "*": any file in the folder): it holds a temporary file of it open
# for writing, or NAME itself open, for writing or for reading (the programs
# read a file in place only to compare it with the new bytes, and write its
# temporary file from the first difference on). Looks at the open files
# themselves, so that a program writing its files in place is caught as well.
writing_now() {
  local info fd flags inode name
  local -A named=()
  # Every file of the folder that is NAME or a temporary file of it, by its
  # device and inode, and those of each open file of the program: one call
  # each, whatever the number of files.
  while read -r inode name; do
    named[$inode]=$name
  done < <(cd "$1" && find . -maxdepth 1 -type f \( -name "$2" -o -name "$2.tmp*" \) -printf '%D:%i %P\n' 2>/dev/null)
  [ ${#named[@]} -gt 0 ] || return 1
  while read -r fd inode; do
    name=${named[$inode]-}
    [ -n "$name" ] || continue
    [[ "$name" == *.tmp* ]] || return 0
    { read -r _ _ && read -r _ flags; } 2>/dev/null <"/proc/$pid/fdinfo/$fd" || continue
    (((8#$flags & 3) != 0)) && return 0
  done < <(cd "/proc/$pid/fd" 2>/dev/null && stat -L -c '%n %d:%i' -- * 2>/dev/null)
  return 1
}

# Lets the program $pid run in short steps, stopped between them, until
# the $3rd stop that finds it writing NAME ($2) in folder $1; leaves the
# program stopped then. Gives 1 when the program ended first.
stop_while_writing() {
  local seen=0
  while freeze; do
    if writing_now "$1" "$2"; then
      seen=$((seen + 1))
      [ "$seen" -ge "$3" ] && return 0
    fi
    kill -CONT "$pid"
  done
  return 1
}

# ---------------------------------------------------------------------------
# Checking a folder of output files

# Appends "NAME HASH" for every regular file in folder $1 to file $2.
add_allowed() {
  (cd "$1" && find . -maxdepth 1 -type f -printf '%P\0' | xargs -0 -r md5sum) |
    awk '{ print $2, $1 }' >>"$2"
}

# Checks the files directly in folder $1 against the list $2 of allowed
# "NAME HASH" pairs: every listed name must be there with one of its
# hashes, no other file may be there except the program's temporary files
# (a name with more than one allowed hash, ".tmp", the process id, "-", a
# count and four letters or digits). $3 names the moment for the messages. Of the names with more
# than one allowed hash, sets changing to their number and old to how many
# are in their first listed version; sets leftovers to the number of
# temporary files.
check_folder() {
  local dir=$1 allowed=$2 moment=$3 result
  (cd "$dir" && find . -maxdepth 1 -type f ! -name '*.tmp*' -printf '%P\0' | xargs -0 -r md5sum) >"$work/hashes"
  (cd "$dir" && find . -mindepth 1 -maxdepth 1 \( -name '*.tmp*' -o ! -type f \) -printf '%P\n') >"$work/others"
  result=$(awk -v moment="$moment" '
    FILENAME == ARGV[1] {
      if (!($1 in first)) first[$1] = $2; else if (!(($1 " " $2) in allowed)) ++versions[$1]
      allowed[$1 " " $2] = 1
      next
    }
    FILENAME == ARGV[2] {
      name = $2; seen[name] = 1
      if (!(name in first)) print "FAIL: " moment ": unexpected file " name
      else if (!((name " " $1) in allowed)) print "FAIL: " moment ": " name " is neither its old nor its new version"
      else if ((name in versions) && first[name] == $1) ++old
      next
    }
    {
      stem = $0
      if (match($0, /\.tmp[0-9]+-[0-9]+[a-z0-9][a-z0-9][a-z0-9][a-z0-9]$/)) stem = substr($0, 1, RSTART - 1)
      if (stem in versions) ++leftovers
      else print "FAIL: " moment ": unexpected file " $0
    }
    END {
      for (name in first) if (!(name in seen)) print "FAIL: " moment ": " name " is missing"
      for (name in versions) ++changing
      print "counts", changing + 0, old + 0, leftovers + 0
    }' "$allowed" "$work/hashes" "$work/others")
  grep '^FAIL' <<<"$result" && failed=1
  read -r _ changing old leftovers < <(grep '^counts' <<<"$result")
}

# Checks that every file the program writes in folder $1 is in its new
# version, that the others are as they were and that no temporary file is
# left (a run removes those of a killed run). $2 names the moment.
expect_all_new() {
  check_folder "$1" "$work/allowed" "$2"
  [ "$old" -eq 0 ] || fail "$2: $old of $changing file(s) still in the old version"
  [ "$leftovers" -eq 0 ] || fail "$2: $leftovers temporary file(s) left behind"
}

# ---------------------------------------------------------------------------
# Cases

# Runs program $1 in the run folder and kills it at each kill point of the
# array kill_points; after each kill, checks the files in folder $2 (the run
# folder or its output/), then runs the program to its end and checks them
# again. A kill point is "at:T", T thousandths into a full run, or
# "writing:T:NAME:N", from then on at the Nth stop that finds it writing
# NAME (NAME "*": any file). Sets midway to the number of kills that left
# some files old and some new, and caught to the number of kills made while
# a file was being written.
kill_at_points() {
  local program=$1 dir=$2 point full killed writing what at name nth
  # The times are taken of the middle of three full runs: the two reference
  # runs and one in the run folder.
  fresh_run
  run_program "$program" "$work/run"
  [ "$status" -eq 0 ] || fail "a full run exits $status: $(head -c 300 "$work/stderr")"
  reference_times+=("$elapsed")
  full=$(printf '%s\n' "${reference_times[@]}" | sort -n | sed -n 2p)
  echo "a full run takes $full ms"
  midway=0
  caught=0
  for point in "${kill_points[@]}"; do
    IFS=: read -r what at name nth <<<"$point"
    fresh_run
    start_program "$program" "$work/run"
    sleep_ms $((full * at / 1000))
    writing=0
    if [ "$what" = writing ] && stop_while_writing "$dir" "$name" "$nth"; then writing=1; fi
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    killed=$?
    running=()
    check_folder "$dir" "$work/allowed" "killed $point"
    echo "killed $point (exit $killed)$([ "$writing" -eq 1 ] && echo ' while writing'):" \
      "$old of $changing file(s) old, $leftovers temporary file(s)"
    [ "$killed" -eq 137 ] && [ "$old" -gt 0 ] && [ "$old" -lt "$changing" ] && midway=$((midway + 1))
    [ "$killed" -eq 137 ] && [ "$writing" -eq 1 ] && caught=$((caught + 1))
    run_program "$program" "$work/run"
    [ "$status" -eq 0 ] || fail "the run after the kill $point exits $status: $(head -c 300 "$work/stderr")"
    expect_all_new "$dir" "after the kill $point and a full run"
  done
  # A kill that never lands while a file is being written proves nothing.
  [ "$caught" -gt 0 ] || fail "no kill landed while a file was being written"
}

# The game's reference outputs: modules A (in ref-a/output) and modules B
# (in ref-b/output), each from a run of its own; and a template run folder
# holding the B scripts and, in output/, the A modules, the A label index,
# a user's notes and the module of a script that is not in the list.
# The allowed list gives each module and the index in either version, and
# the user's files as they were.
prepare_game() {
  count=$((300 * scale / 100))
  make_game "$work/ref-a" A "$count"
  make_game "$work/ref-b" B "$count"
  for version in a b; do
    run_program scriptfold "$work/ref-$version"
    reference_times+=("$elapsed")
    [ "$status" -eq 0 ] || { fail "the reference run of version $version exits $status"; exit 1; }
  done
  cp -r "$work/ref-b" "$work/template"
  rm -f "$work/template/output/"*
  cp "$work/ref-a/output/"* "$work/template/output/"
  printf 'My notes: check chapter 3.\n' >"$work/template/output/notes.txt"
  cp "$work/ref-a/output/s0.lua" "$work/template/output/prologue.lua"
  : >"$work/allowed"
  add_allowed "$work/template/output" "$work/allowed"
  add_allowed "$work/ref-b/output" "$work/allowed"
}

# Makes the run folder hold what the template holds, time stamps kept (an
# engine folder's file counts as up to date when it is newer than its
# source). The scripts and pictures of a game are only read, so only its
# output/ and engine/ are put back once the folder exists.
fresh_run() {
  if [ -d "$work/template/output" ] && [ -d "$work/run" ]; then
    for folder in output engine; do
      [ -d "$work/template/$folder" ] || continue
      rm -rf "${work:?}/run/$folder"
      cp -a "$work/template/$folder" "$work/run/$folder"
    done
  else
    rm -rf "$work/run"
    cp -a "$work/template" "$work/run"
  fi
}

# Writes a game for --assets into folder $1 in version $2 (A or B) with $3
# backgrounds: pictures of random bytes (copied as they are) and a colour
# (made), each different in the two versions, so that no file of the
# engine's backgrounds/ is the same in both.
make_asset_game() {
  local dir=$1 version=$2 count=$3 k
  mkdir -p "$dir/output" "$dir/game/images"
  printf 'n\n' >"$dir/charnames.txt"
  printf 'Nell\n' >"$dir/charnames_fixed.txt"
  printf 'game/script.rpy\n' >"$dir/scriptfiles.txt"
  {
    printf 'init python:\n    gui.init(1920, 1080)\n'
    printf 'image bg tint = "%s"\n' "$([ "$version" = A ] && echo '#102030' || echo '#405060')"
    printf 'label start:\n    scene bg tint\n'
    for ((k = 0; k < count; ++k)); do
      printf '    scene bg room%d\n' "$k"
      head -c 1048576 /dev/urandom >"$dir/game/images/bg room$k.png"
    done
    printf '    "The end."\n    return\n'
  } >"$dir/game/script.rpy"
}

# The engine's folders of versions A and B, each from a run of its own, and
# a template run folder holding the B game and A's engine folder, older
# than B's files so that every one is written anew. The allowed list gives
# each background in either version.
prepare_asset_game() {
  arguments=(--renpy --assets engine)
  local count=$((24 * scale / 100))
  [ "$count" -ge 6 ] || count=6
  make_asset_game "$work/ref-a" A "$count"
  make_asset_game "$work/ref-b" B "$count"
  for version in a b; do
    run_program scriptfold "$work/ref-$version"
    reference_times+=("$elapsed")
    [ "$status" -eq 0 ] || { fail "the reference run of version $version exits $status: $(cat "$work/stdout")"; exit 1; }
  done
  cp -a "$work/ref-b" "$work/template"
  rm -rf "$work/template/engine"
  cp -a "$work/ref-a/engine" "$work/template/engine"
  find "$work/template/engine" -type f -exec touch -d 2001-01-01 {} +
  : >"$work/allowed"
  add_allowed "$work/template/engine/backgrounds" "$work/allowed"
  add_allowed "$work/ref-b/engine/backgrounds" "$work/allowed"
}

case $case_name in
  scriptfold-kill)
    prepare_game
    # Spread over the run; and, from points spread over it, while a module
    # or the label index is being written.
    kill_points=(at:50 at:200 at:400 at:600 at:800 at:950 writing:0:*:1 writing:250:*:1 writing:500:*:1
                 writing:750:*:1 writing:750:LabelIndex.lua:1)
    kill_at_points scriptfold "$work/run/output"
    # Without a kill between the first module and the index, the case proves nothing.
    [ "$midway" -gt 0 ] || fail "no kill landed in the middle of the batch; the run is too short to test"
    ;;
  scriptfold-assets-kill)
    # The engine's folder (--assets): spread over the run, and while a
    # picture is being written.
    prepare_asset_game
    # Stepped from the start too, where a busy machine lets a later start run past the pictures.
    kill_points=(at:100 at:400 at:700 at:900 writing:0:*:1 writing:0:*:5 writing:300:*:1 writing:500:*:2
                 writing:700:*:1)
    kill_at_points scriptfold "$work/run/engine/backgrounds"
    ;;
  scriptfold-two-runs)
    prepare_game
    for round in 1 2 3 4 5; do
      fresh_run
      start_program scriptfold "$work/run"
      first=$pid
      start_program scriptfold "$work/run"
      second=$pid
      samples=0
      mixed=0
      while kill -0 "$first" 2>/dev/null || kill -0 "$second" 2>/dev/null; do
        check_folder "$work/run/output" "$work/allowed" "round $round, while both run"
        samples=$((samples + 1))
        [ "$old" -gt 0 ] && [ "$old" -lt "$changing" ] && mixed=$((mixed + 1))
      done
      wait "$first" || fail "round $round: the first run exits $?"
      wait "$second" || fail "round $round: the second run exits $?"
      running=()
      echo "round $round: $samples sample(s) while running, $mixed of them part old, part new"
      expect_all_new "$work/run/output" "round $round, after both runs"
    done
    ;;
  blockwalker-kill)
    make_test_py "$work/ref-a" $((2000 * scale / 100)) A
    make_test_py "$work/ref-b" $((2000 * scale / 100)) B
    for version in a b; do
      run_program blockwalker "$work/ref-$version"
      reference_times+=("$elapsed")
      [ "$status" -eq 0 ] || { fail "the reference run of version $version exits $status"; exit 1; }
    done
    mkdir "$work/template"
    cp "$work/ref-b/test.py" "$work/ref-a/output.lua" "$work/template/"
    printf 'My notes.\n' >"$work/template/notes.txt"
    : >"$work/allowed"
    add_allowed "$work/template" "$work/allowed"
    printf 'output.lua %s\n' "$(md5sum <"$work/ref-b/output.lua" | cut -d' ' -f1)" >>"$work/allowed"
    # Spread over the run (reading takes most of it); and at the 1st, 3rd,
    # 10th and 30th stop that finds output.lua being written.
    kill_points=(at:100 at:300 at:500 at:700 at:900 writing:0:output.lua:1 writing:0:output.lua:3
                 writing:0:output.lua:10 writing:0:output.lua:30)
    kill_at_points blockwalker "$work/run"
    ;;
  *)
    echo "unknown case: $case_name"
    exit 1
    ;;
esac
exit $failed
