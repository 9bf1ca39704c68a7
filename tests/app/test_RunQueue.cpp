#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "sim/RunQueue.h"

namespace qm::sim {
namespace {

// Workers forked from one queue take every run exactly once between them, however they interleave.
TEST(RunQueueTest, ForkedWorkersTakeEachRunOnce) {
    const int total = 200, workers = 4;
    RunQueue queue(total);
    ASSERT_TRUE(queue.Ready());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            for (int i = queue.Take(); i >= 0; i = queue.Take())
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            _exit(0);
        }
        children.push_back(pid);
    }
    close(fds[1]);
    std::vector<int> taken;
    int index = 0;
    while (read(fds[0], &index, sizeof index) == sizeof index) taken.push_back(index);
    close(fds[0]);
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::sort(taken.begin(), taken.end());
    std::vector<int> expected(total);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(queue.Take(), -1);  // and none is handed out once all are taken
}

}  // namespace
}  // namespace qm::sim
