label ch_good:
"café"
