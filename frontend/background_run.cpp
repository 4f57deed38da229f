#include "frontend/background_run.h"

#include "core/messages.h"
#include "core/run_checkpoint.h"
#include "engine/run_driver.h"
#include "frontend/run_progress.h"
#include "frontend/view_scene.h"

#include <QMetaObject>

#include <exception>
#include <iostream>
#include <new>

namespace didodadud {
namespace {

// The run's messages: each line to the pane, and a line that begins a stage
// to the progress bar as well.
class StageSink : public trevla::MessageSink {
  public:
    StageSink(trevla::MessageSink& pane, RunProgress& progress) : pane_(pane), progress_(progress) {}
    void appendLine(std::string_view line) override {
        pane_.appendLine(line);
        if (const std::optional<RunStage> stage = stageStartedBy(line))
            progress_.entered(*stage);
    }

  private:
    trevla::MessageSink& pane_;
    RunProgress& progress_;
};

// Stops the run at the first checkpoint after a cancel was asked; otherwise
// tells the progress bar of a checkpoint that begins a stage.
class CancelWatcher : public trevla::CheckpointWatcher {
  public:
    CancelWatcher(const std::atomic<bool>& requested, RunProgress& progress)
        : requested_(requested), progress_(progress) {}
    bool stopAt(trevla::Checkpoint point) override {
        if (requested_.load())
            return true;
        if (const std::optional<RunStage> stage = stageStartedAt(point))
            progress_.entered(*stage);
        return false;
    }

  private:
    const std::atomic<bool>& requested_;
    RunProgress& progress_;
};

// Builds the view's scene of the objects the run wrote. The output is in
// place by then: a scene that does not fit in memory leaves the view empty
// and the run as it ended.
class SceneBuilder : public trevla::WrittenObjectsReceiver {
  public:
    explicit SceneBuilder(std::unique_ptr<ViewScene>& scene) : scene_(scene) {}
    void take(const trevla::ObjectList& objects) override {
        try {
            scene_ = std::make_unique<ViewScene>(makeViewScene(objects));
        } catch (const std::bad_alloc&) {
            scene_.reset();
        }
    }

  private:
    std::unique_ptr<ViewScene>& scene_;
};

} // namespace

BackgroundRun::BackgroundRun(trevla::MessageSink& pane, RunProgress& progress) : pane_(pane), progress_(progress) {}

BackgroundRun::~BackgroundRun() {
    if (!running())
        return;
    cancel();
    thread_.join();
}

void BackgroundRun::start(std::vector<std::string> args) {
    cancelRequested_.store(false);
    scene_.reset();
    thread_ = std::thread([this, args = std::move(args)] { work(args); });
}

void BackgroundRun::cancel() {
    cancelRequested_.store(true);
}

std::unique_ptr<ViewScene> BackgroundRun::takeScene() {
    return std::move(scene_);
}

// On the run's thread. The sink and the watcher are the engine's only while
// the run lasts. The end is posted behind the run's last message, so the
// pane has every line when `ended` comes.
void BackgroundRun::work(const std::vector<std::string>& args) {
    StageSink sink(pane_, progress_);
    CancelWatcher watcher(cancelRequested_, progress_);
    SceneBuilder builder(scene_);
    trevla::setMessageSink(&sink);
    trevla::setCheckpointWatcher(&watcher);
    int status = 1;
    QString failure;
    try {
        status = trevla::runConverter(args, {std::cin, stdout, std::cerr, &progress_, &builder});
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    trevla::setCheckpointWatcher(nullptr);
    trevla::setMessageSink(nullptr);
    QMetaObject::invokeMethod(
        this, [this, status, failure] { finish(status, failure); }, Qt::QueuedConnection);
}

void BackgroundRun::finish(int status, const QString& failure) {
    thread_.join();
    emit ended(status, failure);
}

} // namespace didodadud
