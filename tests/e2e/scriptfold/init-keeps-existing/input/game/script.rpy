label start:
    show sylvie green smile
    s "Hi!"
    m "Um... hi."
