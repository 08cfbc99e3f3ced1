label ch_intro:
"Morning came."
label ch_meet:
