# Sorted before options.rpy, but run after it: its init priority is higher.
init 2 python:
    bells = 3
