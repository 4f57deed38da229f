// A small still life: a pyramid of flat triangles and a smoothly shaded
// wedge, lit by one light. trevla reads the two meshes and passes over
// everything else: the camera, the light, textures, comments and strings.
#version 3.7;
#include "colors.inc"

global_settings { assumed_gamma 1.0 }

camera {
  location <0, 2.5, -6>
  look_at  <0, 0.6, 0>
  angle 40
}

light_source { <4, 8, -6> color rgb <1, 1, 1> }

background { color rgb <0.1, 0.12, 0.18> }

#declare Title = "Still life with \"pyramid\"";
#declare Folder = "C:\\scenes\\";

plane { y, 0 texture { pigment { checker color rgb 0.9 color rgb 0.6 } } }

// The pyramid: four sides and a base, corners shared between faces.
mesh {
  triangle { <-1, 0, -1>, <1, 0, -1>, <0, 1.5, 0> }
  triangle { <1, 0, -1>, <1, 0, 1>, <0, 1.5, 0> }
  triangle { <1, 0, 1>, <-1, 0, 1>, <0, 1.5, 0> }
  triangle { <-1, 0, 1>, <-1, 0, -1>, <0, 1.5, 0> }
  triangle { <-1, 0, -1>, <1, 0, 1>, <1, 0, -1> }
  triangle { <-1, 0, -1>, <-1, 0, 1>, <1, 0, 1> }
  texture { pigment { color rgb <0.9, 0.5, 0.2> } finish { phong 0.4 } }
  translate <-1.5, 0, 0>
}

/* The wedge: two smooth faces over a ridge, one flat end cap. */
mesh {
  smooth_triangle { <0, 0, -1>, <-0.7, 0.7, 0>, <0, 1, -1>, <0, 1, 0>, <-1, 0, 1>, <-0.7, 0.7, 0> }
  smooth_triangle { <0, 1, -1>, <0, 1, 0>, <0, 1, 1>, <0, 1, 0>, <-1, 0, 1>, <-0.7, 0.7, 0> }
  smooth_triangle { <0, 0, -1>, <0.7, 0.7, 0>, <1, 0, 1>, <0.7, 0.7, 0>, <0, 1, -1>, <0, 1, 0> }
  smooth_triangle { <0, 1, -1>, <0, 1, 0>, <1, 0, 1>, <0.7, 0.7, 0>, <0, 1, 1>, <0, 1, 0> }
  triangle { <-1, 0, 1>, <0, 1, 1>, <1, 0, 1> }
  texture { pigment { color rgb <0.3, 0.6, 0.9> } }
  translate <1.5, 0, 0>
}
