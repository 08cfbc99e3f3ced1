label start:
    "Hello."
