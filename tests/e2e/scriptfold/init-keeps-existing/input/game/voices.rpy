# Who says the narration depends on whether Sylvie is near.
init python:
    def narrate(what, **kwargs):
        if sylvie_near:
            s(what, **kwargs)
        else:
            m(what, **kwargs)
