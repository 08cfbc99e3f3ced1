label ch_start:
z "Bonjour."
é "Salut."
k "Hi."
