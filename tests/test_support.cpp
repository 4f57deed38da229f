/*
 * Holds the helpers the tests share: a gtest listener that resets the global settings before each
 * test, in-process runs of the converter on string input, and a temporary directory. It also
 * covers POV-Ray renders with PPM reading, and parsing one SQZ record into a Mesh. run is the
 * core, and convertText and expectConversion build on it; a CapturedMessages made before the call
 * collects the message lines the run gives.
 */
#include "test_support.h"

#include "core/settings.h"
#include "mesh/sqz_reader.h"
#include "sqz/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

namespace trevla::testing {
namespace {

// Every test starts from the default settings, as every run does.
class SettingsReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { settings = Settings{}; }
};

// Running the lambda during static initialisation appends the listener before any test starts;
// gtest takes ownership of the listener.
const bool settingsResetInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettingsReset);
    return true;
}();

} // namespace

bool CapturedMessages::contains(std::string_view text) const {
    // A line matches only when it equals text whole.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
}

// Each line is followed by a newline, including the last.
std::string CapturedMessages::joined() const {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

TempDir::TempDir() {
    std::random_device random;
    // A random number in the name keeps directories of concurrent test processes apart.
    dir_ = std::filesystem::temp_directory_path() / ("trevla-test-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(dir_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // handed back.
    std::ofstream(path(name), std::ios::binary) << content;
    return path(name);
}

::testing::AssertionResult rendersSceneInPovRay(const TempDir& dir, const std::string& scene, const std::string& image,
                                                int width, int height) {
    const std::string sceneFile = dir.write(image + ".pov", scene);
    const std::string log = dir.path(image + ".log");
    const bool ppm = image.ends_with(".ppm");
    // POV-Ray runs from inside the directory, writing PPM when the image name ends in .ppm and PNG
    // otherwise. Its output goes to a log that is shown on failure.
    const std::string command = "cd '" + dir.path("") + "' && povray +I" + sceneFile + " +O" + dir.path(image) +
                                " +W" + std::to_string(width) + " +H" + std::to_string(height) + " -A -D -GA " +
                                (ppm ? "+FP" : "+FN") + " >'" + log + "' 2>&1";
    // Both the exit status and the image's existence are checked.
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(dir.path(image)))
        return ::testing::AssertionFailure() << "POV-Ray refused the scene:\n" << readFile(log);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult rendersInPovRay(const TempDir& dir, const std::vector<std::string>& includes,
                                           const std::string& image, int width, int height) {
    std::ostringstream scene;
    scene << "camera { location <0, 2, -6> look_at <0, 0.5, 0> }\n"
             "light_source { <4, 8, -6> color rgb 1 }\n";
    for (const std::string& include : includes)
        scene << "object { union {\n#include \"" << dir.path(include) << "\"\n} pigment { rgb 1 } }\n";
    return rendersSceneInPovRay(dir, scene.str(), image, width, height);
}

PpmImage readPpm(const std::string& path) {
    std::istringstream in(readFile(path));
    PpmImage image;
    std::vector<std::string> fields;
    // Header fields are gathered from lines that don't start with '#' until four are read: magic,
    // width, height and maximum value. Everything after that line is taken as pixel bytes.
    for (std::string line; fields.size() < 4 && std::getline(in, line);) {
        if (line.starts_with("#"))
            continue;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            fields.push_back(word);
    }
    // Only a P6 header sets width and height; any other file leaves them at their defaults.
    if (fields.size() == 4 && fields[0] == "P6") {
        image.width = std::stoi(fields[1]);
        image.height = std::stoi(fields[2]);
    }
    image.rgb.assign(std::istreambuf_iterator<char>(in), {});
    return image;
}

std::array<int, 3> PpmImage::at(int x, int y) const {
    // Pixels are three bytes each, row after row. A pixel beyond the data gives -1 in each
    // channel.
    const std::size_t start = 3 * (static_cast<std::size_t>(y) * width + x);
    if (start + 3 > rgb.size())
        return {-1, -1, -1};
    // Casting through unsigned char keeps channels above 127 from turning negative.
    return {static_cast<unsigned char>(rgb[start]), static_cast<unsigned char>(rgb[start + 1]),
            static_cast<unsigned char>(rgb[start + 2])};
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened leaves the text empty.
    text << in.rdbuf();
    return text.str();
}

RunResult run(const std::vector<std::string>& words, const std::string& input) {
    std::vector<std::string> args{"trevla"};
    args.insert(args.end(), words.begin(), words.end());
    std::istringstream in(input);
    std::ostringstream prompts;
    // Output goes to a real FILE, which is read back after flushing and rewinding.
    std::FILE* out = std::tmpfile();
    RunResult result;
    result.status = runConverter(args, {in, out, prompts});
    std::fflush(out);
    std::rewind(out);
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;)
        result.output.append(chunk, n);
    std::fclose(out);
    result.prompts = prompts.str();
    return result;
}

RunResult convertText(const std::string& text, const std::vector<std::string>& options,
                      const std::vector<std::string>& words) {
    std::vector<std::string> all = options;
    // -i follows the options and comes before the further words; the text itself is given as
    // standard input.
    all.push_back("-i");
    all.insert(all.end(), words.begin(), words.end());
    return run(all, text);
}

std::unique_ptr<Mesh> meshFromRecord(const std::string& body) {
    std::istringstream in(body);
    InputSource source{in, 1, "", {}};
    Parser parser(source, sqzSeparators(), sqzKeywords());
    RecordReader reader(parser);
    ObjectList objects;
    MeshBuilder builder(objects);
    // A failed read is recorded as a test failure, and takeFirstMesh then supplies an empty mesh.
    EXPECT_TRUE(readSqzMesh(reader, builder, false));
    return takeFirstMesh(objects);
}

std::unique_ptr<Mesh> takeFirstMesh(ObjectList& objects) {
    auto* mesh = objects.empty() ? nullptr : dynamic_cast<Mesh*>(objects.front().get());
    EXPECT_NE(mesh, nullptr) << "no mesh first in the list";
    // Without a mesh first in the list, the failure is recorded and an empty mesh is returned, so
    // the caller can carry on.
    if (!mesh)
        return std::make_unique<Mesh>(false);
    // release comes before erase, so erasing the list entry does not delete the mesh now handed to
    // the caller.
    objects.front().release();
    objects.erase(objects.begin());
    return std::unique_ptr<Mesh>(mesh);
}

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

void expectConversion(const TextCase& c, const std::vector<std::string>& more) {
    CapturedMessages messages;
    std::vector<std::string> options = c.options;
    options.insert(options.end(), more.begin(), more.end());
    RunResult result = convertText(c.input, options);
    EXPECT_EQ(messages.lines, c.messages);
    // An empty expected output stands for a failed conversion, status 1.
    EXPECT_EQ(result.status, c.output.empty() ? 1 : 0);
    EXPECT_EQ(result.output, c.output);
}

} // namespace trevla::testing
