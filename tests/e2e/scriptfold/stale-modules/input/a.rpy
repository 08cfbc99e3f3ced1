label ch_start:
m "Hello."
