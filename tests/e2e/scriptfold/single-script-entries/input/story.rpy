"It was a dark night."
m "Hello."
"Stranger" "Who goes there?"
label ch_intro:
