€// texture coordinates in every place scene text holds them
mesh {
  triangle { <0,0,0>, <1,0,0>, <0,1,0> uv_vectors <0,0>, <1,0>, <0,1> }
  smooth_triangle { <1,0,0>, <0,0,1>, <1,1,0>, <0,0,1>, <0,1,0>, <0,0,1> uv_vectors <1,0> <1,1> <0,1> }
  triangle { <0,0,1>, <1,0,1>, <0,1,1> }
}
mesh2 {
  vertex_vectors { 4, <0,0,0>, <1,0,0>, <1,1,0>, <0,1,0> }
  normal_vectors { 1, <0,0,1> }
  uv_vectors { 3, <0,0>, <1,0>, <1,1> }
  face_indices { 2, <0,1,2>, <0,2,3> }
  normal_indices { 2, <0,0,0>, <0,0,0> }
  uv_indices { 2, <0,1,2>, <0,2,1> }
}
mesh2 {
  vertex_vectors { 3, <0,0,0>, <1,0,0>, <1,1,0> }
  uv_vectors { 3, <0,0>, <1,0>, <1,1> }
  face_indices { 1, <0,1,2> }
}
