/*
 * The fixed texts of --help and --version; each function returns a view of a string literal, so
 * the text lasts the whole run.
 */
#include "cli/usage.h"

namespace trevla::cli {

std::string_view usageText() {
    // -b, -c and -r appear both as options and as transformation words; position decides which is
    // meant, because options come before the file names and words after them are transformations,
    // and after -i no word is an option. Values in parentheses are the defaults used when n is
    // left out.
    return "Usage: trevla [options] input [output] [transformations]\n"
           "       trevla [options] -i [output] [transformations]\n"
           "Converts POV-Ray meshes and bicubic patches to SQZ and back; without an output name the\n"
           "result goes to standard output. Options come first; words after the file names that\n"
           "begin with '-' are transformations, applied in order.\n"
           "\n"
           "Options:\n"
           "  -b        the input holds bicubic patches\n"
           "  -c        the input is an SQZ file\n"
           "  -d        drop degenerate triangles\n"
           "  -e[n]     merge points closer than n in x and y (z exactly); 0 when n is left out\n"
           "  -i        read the input from standard input; words after -i are never options\n"
           "  -m        read triangles without a mesh keyword, all into one mesh\n"
           "  -n[n]     keep the normal vectors of SQZ input apart from the corner points\n"
           "  -o[n]     let smooth triangles share normal vectors within tolerance n (0.001)\n"
           "  -p        write POV-Ray mesh and bicubic_patch text, texture coordinates included\n"
           "  -p2       write POV-Ray mesh2 objects, texture coordinates included (SQZ holds\n"
           "            geometry only)\n"
           "  -q        quiet: no summaries or progress\n"
           "  -r[n]     round coordinates to n decimals (5)\n"
           "  -u        center, fit and print limits for each object by itself\n"
           "  -x        write meshes as triangle strips (SQZ3)\n"
           "  -y        overwrite an existing output file without asking\n"
           "  --from=F  read the input as F: obj, stl, ply, off, gltf, glb, pov or sqz;\n"
           "            without it an input named *.obj, *.stl, *.ply, *.off, *.gltf or\n"
           "            *.glb is read as that format\n"
           "  --smooth[=D]\n"
           "            give flat triangles vertex normals, smoothing over edges whose faces\n"
           "            meet within D degrees (60); OBJ smoothing groups are kept apart\n"
           "  --help    show this text\n"
           "  --version show the version\n"
           "\n"
           "Transformations:\n"
           "  -s<f>          scale by f about the origin (normals turn with a negative f)\n"
           "  -t<x>,<y>,<z>  translate (normals stay)\n"
           "  -r<a>,<x1>,<y1>,<z1>,<x2>,<y2>,<z2>  rotate by a radians about the axis through two points\n"
           "  -swap<a><b>    swap axes a and b (x, y, z); equal letters mirror that axis\n"
           "  -c             center the bounding box on the origin\n"
           "  -cb            center x and z, put the lowest y on 0\n"
           "  -b[<size>]     center and scale so the largest extent is size (2)\n"
           "  -b-            print the limits\n"
           "  -b+            print the limits, each object's too\n"
           "\n"
           "See trevla(1) or docs/trevla.txt for the SQZ format and examples.\n";
}

// Printed as it stands, trailing newline included.
std::string_view versionText() {
    return "trevla 2.1\n";
}

} // namespace trevla::cli
