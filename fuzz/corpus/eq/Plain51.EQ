"TVEQ",  3,5.1
"A","B","C"
  "second"
 "S2","x^2"
"café","Cafe","1"
"12/13/2026"
