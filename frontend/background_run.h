#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace trevla {
class MessageSink;
}

namespace didodadud {

class RunProgress;
struct ViewScene;

// Runs the converter on one argument vector on a thread of its own, so that
// the window goes on answering while it runs. The run's messages go to
// `pane` and its progress to `progress`, which must take calls from the run's
// thread; the lines and checkpoints that begin a stage tell `progress` too.
// A run that succeeds leaves the view's scene of the objects it wrote,
// built on the run's thread before the engine frees them. One run at a
// time: the engine's settings belong to the whole program.
class BackgroundRun : public QObject {
    Q_OBJECT

  public:
    // `pane` and `progress` must outlive the object.
    BackgroundRun(trevla::MessageSink& pane, RunProgress& progress);
    // A run still going is asked to stop, and waited for.
    ~BackgroundRun() override;
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    // Starts a run; none may be going.
    void start(std::vector<std::string> args);
    // From start until `ended` is emitted.
    bool running() const { return thread_.joinable(); }
    // Asks the run to stop at its next checkpoint, where it reports
    // "Cancelled." and fails, leaving its output file as it was. A run past
    // its last checkpoint, putting its output in place, ends as it would.
    void cancel();
    // The view's scene of the last run's objects, once `ended` came for a
    // run that succeeded; null otherwise, and after a first call.
    std::unique_ptr<ViewScene> takeScene();

  signals:
    // On the thread that started the run, after its last message reached
    // the pane: the run's status (0 or 1) and, when the run threw, what the
    // exception said (the status is then 1).
    void ended(int status, const QString& failure);

  private:
    void work(const std::vector<std::string>& args);
    void finish(int status, const QString& failure);

    trevla::MessageSink& pane_;
    RunProgress& progress_;
    std::atomic<bool> cancelRequested_{false};
    // Written by the run's thread, read after it was joined.
    std::unique_ptr<ViewScene> scene_;
    std::thread thread_;
};

} // namespace didodadud
