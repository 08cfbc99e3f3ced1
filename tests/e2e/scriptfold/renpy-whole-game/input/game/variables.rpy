# The game's variables; no label stands in this file.
define -5 bells = 0
default coins = 2
default guard = "Osk"
default persistent.visits = 0
