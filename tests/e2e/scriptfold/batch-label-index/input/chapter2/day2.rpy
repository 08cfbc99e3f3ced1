label d2_morning:
