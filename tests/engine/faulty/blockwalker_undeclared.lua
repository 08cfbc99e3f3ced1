-- A label compares a variable that no "$" line declared.
LABELS = {};

LABELS["start"] = {
	function() 
	if trust > 3 then
		say("Mira", "Hi")
	end; end
};
