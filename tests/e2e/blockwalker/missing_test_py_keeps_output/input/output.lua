LABELS = {};
-- kept
