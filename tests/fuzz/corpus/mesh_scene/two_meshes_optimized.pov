// Two meshes: flat and smooth triangles, with a texture and a declared name.
#declare Roof = mesh {
  triangle { <0,0,0>, <1,0,0>, <0,1,0> }
  smooth_triangle { <0,0,0>, <0,0,1>, <1,0,0>, <0,0.1,1>, <1,1,0>, <0.1,0,1> }
  texture { pigment { color rgb <1, 0.5, 0> } }
}
mesh {
  triangle { <1e-3, -2.5, 3>, <4.25, 5, -6E2>, <7, 8, 9> }
  triangle { <1,1,1>, <1,1,1>, <2,2,2> }
}
