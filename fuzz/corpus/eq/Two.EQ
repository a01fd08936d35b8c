"TVEQ",2,5.1
"Ohm","V","I*R"
"power","P","V*I"
"12/1/2024"
