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

const bool settingsResetInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettingsReset);
    return true;
}();

} // namespace

bool CapturedMessages::contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
}

std::string CapturedMessages::joined() const {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

TempDir::TempDir() {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("trevla-test-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
    return path(name);
}

::testing::AssertionResult rendersInPovRay(const TempDir& dir, const std::vector<std::string>& includes,
                                           const std::string& image, int width, int height) {
    const std::string scene = dir.path(image + ".pov");
    {
        std::ofstream render(scene);
        render << "camera { location <0, 2, -6> look_at <0, 0.5, 0> }\n"
                  "light_source { <4, 8, -6> color rgb 1 }\n";
        for (const std::string& include : includes)
            render << "object { union {\n#include \"" << dir.path(include) << "\"\n} pigment { rgb 1 } }\n";
    }
    const std::string log = dir.path(image + ".log");
    const bool ppm = image.ends_with(".ppm");
    const std::string command = "cd '" + dir.path("") + "' && povray +I" + scene + " +O" + dir.path(image) + " +W" +
                                std::to_string(width) + " +H" + std::to_string(height) + " -D -GA " +
                                (ppm ? "+FP" : "+FN") + " >'" + log + "' 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(dir.path(image)))
        return ::testing::AssertionFailure() << "POV-Ray refused the scene:\n" << readFile(log);
    return ::testing::AssertionSuccess();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RunResult run(const std::vector<std::string>& words, const std::string& input) {
    std::vector<std::string> args{"trevla"};
    args.insert(args.end(), words.begin(), words.end());
    std::istringstream in(input);
    std::ostringstream prompts;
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
    EXPECT_TRUE(readSqzMesh(reader, builder, false));
    return takeFirstMesh(objects);
}

std::unique_ptr<Mesh> takeFirstMesh(ObjectList& objects) {
    auto* mesh = objects.empty() ? nullptr : dynamic_cast<Mesh*>(objects.front().get());
    EXPECT_NE(mesh, nullptr) << "no mesh first in the list";
    if (!mesh)
        return std::make_unique<Mesh>(false);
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
    EXPECT_EQ(result.status, c.output.empty() ? 1 : 0);
    EXPECT_EQ(result.output, c.output);
}

} // namespace trevla::testing
