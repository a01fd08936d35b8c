"TVEQ",2,5.1
"Ohms law","OhmsLawForResistorXY","I*R"
"power","P","V*I"
"12/1/2024"
