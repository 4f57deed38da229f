mesh2 { vertex_vectors { 4, <0,0,0>, <1,0,0>, <1,1,0>, <0,1,0> }
  uv_vectors { 4, <0,0>, <1,0>, <1,1>, <0,1> }
  texture_list { 3, texture { pigment { image_map { png "a}b.png" } } } // } in a comment
    texture { T_Stone } texture { pigment { rgb <1,0,0> } /* { */ } }
  face_indices { 3, <0,1,2>, 1, <0,2,3>, 0, 1, 2 <1,2,3> }
  uv_indices { 3, <0,1,2>, <0,2,3>, <1,2,3> }
}
