"TVEQ",2,4.4
"divider","D","R2/(R1+R2)"
"gain","G","1+R2/R1"
"Divider note"
""
"5/6/1998"
