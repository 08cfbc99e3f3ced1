label ch_space:
