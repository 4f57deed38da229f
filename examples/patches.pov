// Two bicubic patches that share an edge: a gentle hill and its slope.
#version 3.7;
camera { location <1.5, 4, -5> look_at <1.5, 0, 2.5> }
light_source { <4, 8, -6> color rgb 1 }

bicubic_patch {
  type 1 flatness 0.01 u_steps 4 v_steps 4
  <0, 0, 0>, <1, 0, 0>, <2, 0, 0>, <3, 0, 0>,
  <0, 0, 1>, <1, 1, 1>, <2, 1, 1>, <3, 0, 1>,
  <0, 0, 2>, <1, 1, 2>, <2, 1, 2>, <3, 0, 2>,
  <0, 0, 3>, <1, 0, 3>, <2, 0, 3>, <3, 0, 3>
  texture { pigment { color rgb <0.4, 0.8, 0.3> } }
}

bicubic_patch {
  type 1 flatness 0.01 u_steps 4 v_steps 4
  <0, 0, 3>, <1, 0, 3>, <2, 0, 3>, <3, 0, 3>,
  <0, -0.5, 4>, <1, -0.5, 4>, <2, -0.5, 4>, <3, -0.5, 4>,
  <0, -1, 5>, <1, -1, 5>, <2, -1, 5>, <3, -1, 5>,
  <0, -1.5, 6>, <1, -1.5, 6>, <2, -1.5, 6>, <3, -1.5, 6>
  texture { pigment { color rgb <0.6, 0.5, 0.3> } }
}
