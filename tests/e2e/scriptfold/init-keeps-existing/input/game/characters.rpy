define s = Character("Sylvie", color="#c8ffc8")
define m = Character('Me')
