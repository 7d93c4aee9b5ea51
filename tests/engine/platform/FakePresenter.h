#pragma once

#include <deque>

#include "engine/platform/FramePresenter.h"

// A platform's output for the frame driver's tests: its surface is set by hand, and it counts what
// it was asked to present.
struct FakePresenter : engine::FramePresenter {
    engine::FrameSurface surface{1080, 1920, 0};
    bool complete = true;
    int presented = 0;
    int whole = 0;              // of them, presented whole
    std::deque<double> making;  // the seconds each next call of MakeReady spends (then none)
    int readied = 0;            // calls of MakeReady

    engine::FrameSurface Surface() override { return surface; }
    void Present(const engine::DrawList&, bool all) override {
        ++presented;
        whole += all ? 1 : 0;
    }
    bool Complete() const override { return complete; }
    double MakeReady(const engine::DrawList&, double) override {
        ++readied;
        const double spent = making.empty() ? 0.0 : making.front();
        if (!making.empty()) {
            making.pop_front();
        }
        return spent;
    }
};
