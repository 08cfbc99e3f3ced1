# Start values that Lua computes with Flow's calls, and ones it cannot.
default plain = 3
default total = 1 + 1
default greeting = "good " + "evening"
default shy = not total
default either = 0 or "kind"
default both = total and plain
default listed = 2 in [1, 2]
default repeated = "a" * 3
default later = repeated + 1
define last = total - 1

label start:
    m "Hello."
    if listed and not shy:
        "Listed."
    return
