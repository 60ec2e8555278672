/*
 * Drives a scene's main-thread task queue from other threads and checks where, when and whether
 * posted tasks run. Threads post through a poster taken from the queue, and the tasks run on the
 * main thread when Frame() steps the scene. The tests check order and spreading over frames, tasks
 * bound to an object, posters that outlive the scene, and tasks that throw or post again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

class MainThreadQueueTest : public testing::Test {
 protected:
  void Frame() { scene->Step(Scene::kFixedStep); }

  // Declared before queue, which refers into the scene: after scene.reset() a test may use only
  // its posters, no longer queue.
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  MainThreadQueue& queue = scene->System<MainThreadQueue>();
};

// Run under ThreadSanitizer too: the tasks touch main-thread state without a lock of their own.
TEST_F(MainThreadQueueTest, ThreadsHandTheirResultsToTheFrameLoopInOrderAndAFloodSpreadsOverFrames) {
  constexpr int kThreads = 4;
  constexpr int kTasksEach = 500;
  std::vector<std::vector<int>> received(kThreads);
  // Tasks run per frame number. A frame in which no task ran gets no entry, so the map's size
  // counts busy frames only.
  std::map<long, size_t> perFrame;
  const std::thread::id mainThread = std::this_thread::get_id();
  bool allOnMain = true;

  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    // The poster and t are copied into each worker, since both change or end with the loop's
    // iteration; the rest is shared by reference and outlives the workers, which are joined below.
    workers.emplace_back([&, t, poster = queue.Poster()] {
      for (int i = 0; i < kTasksEach; ++i) {
        EXPECT_TRUE(poster.Post([&, t, i] {
          received[t].push_back(i);
          ++perFrame[scene->FrameCount()];
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        }));
      }
    });
  }
  size_t total = 0;
  // Frames run while the workers may still be posting, and the loop ends only when all 4 * 500 =
  // 2000 tasks have run.
  while (total < kThreads * kTasksEach) {
    Frame();
    total = 0;
    for (const auto& list : received) total += list.size();
  }
  for (auto& worker : workers) worker.join();

  EXPECT_TRUE(allOnMain);
  for (const auto& list : received) {
    ASSERT_EQ(list.size(), static_cast<size_t>(kTasksEach));
    // Each list must read 0, 1, 2 and so on up to 499. Order is promised per thread; nothing is
    // expected between threads.
    for (int i = 0; i < kTasksEach; ++i) ASSERT_EQ(list[i], i);
  }
  for (const auto& [frame, count] : perFrame) EXPECT_LE(count, MainThreadQueue::kMaxTasksPerFrame) << frame;
  EXPECT_GE(perFrame.size(), static_cast<size_t>(kThreads * kTasksEach / MainThreadQueue::kMaxTasksPerFrame));
  EXPECT_EQ(queue.Pending(), 0u);
}

// Destroys its object during the walk, so the object is pending destruction when the queue drains.
class SelfDestroyer : public Component {
 public:
  void OnUpdate(float) override { Owner().Destroy(); }
};

TEST_F(MainThreadQueueTest, ATaskPostedForAnObjectDiesWithIt) {
  GameObject& kept = scene->Root().AddChild("Kept");
  GameObject& gone = scene->Root().AddChild("Gone");
  GameObject& goneThisFrame = scene->Root().AddChild("GoneThisFrame");
  scene->Start();
  std::vector<std::string> ran;
  // Joined at once, so all three tasks are waiting before either object is destroyed: one before
  // the frame, the other during it.
  std::thread([&, a = queue.PosterFor(kept), b = queue.PosterFor(gone), c = queue.PosterFor(goneThisFrame)] {
    a.Post([&] { ran.push_back("kept"); });
    b.Post([&] { ran.push_back("gone"); });
    c.Post([&] { ran.push_back("gone this frame"); });
  }).join();
  scene->Destroy(gone);
  goneThisFrame.AddComponent<SelfDestroyer>();
  Frame();
  EXPECT_EQ(scene->Find("GoneThisFrame"), nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST_F(MainThreadQueueTest, WorkOutlivingTheSceneIsDroppedOnTheMainThreadAndLaterPostsAreRefused) {
  const TaskPoster poster = queue.Poster();
  auto capture = std::make_shared<int>(7);
  bool ran = false;
  // The thread's own copies of capture end with this statement, so the count of 2 below is the
  // test's pointer plus the queued task's.
  std::thread([&, poster, capture] { EXPECT_TRUE(poster.Post([&ran, capture] { ran = true; })); }).join();
  EXPECT_EQ(capture.use_count(), 2);  // held by the waiting task

  scene.reset();
  EXPECT_FALSE(ran);
  // Back to 1: the reset destroyed the waiting task without running it.
  EXPECT_EQ(capture.use_count(), 1);
  bool posted = true;
  std::thread([&, poster] { posted = poster.Post([&ran] { ran = true; }); }).join();
  EXPECT_FALSE(posted);
  EXPECT_FALSE(TaskPoster().Post([] {}));
  EXPECT_FALSE(ran);
}

TEST_F(MainThreadQueueTest, TasksRunAsGameCodeOfTheFrame) {
  test::LogCapture log;
  GameObject& holder = scene->Root().AddChild("Holder");
  scene->Start();
  std::vector<std::string> ran;
  const TaskPoster poster = queue.Poster();
  // The throw must be logged and must not keep the next task from running in the same frame.
  poster.Post([&] { throw std::runtime_error("bad answer"); });
  poster.Post([&] {
    ran.push_back("builds");
    holder.AddChild("Result");
    // Posted while the queue drains, so it waits for the next frame instead of prolonging this
    // one.
    poster.Post([&] { ran.push_back("posted by a task"); });
  });
  Frame();
  EXPECT_TRUE(log.Has(LogLevel::Error, "bad answer"));
  EXPECT_EQ(ran, (std::vector<std::string>{"builds"}));
  EXPECT_NE(scene->Find("Holder/Result"), nullptr);
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"builds", "posted by a task"}));
}

}  // namespace
}  // namespace kt
