/*
 * Runs the timed life of the display's texts on a single clock, `m_timer`. `Activate` resets the
 * clock and flags and shows the owner; `OnUpdate` then advances the clock each frame and turns it
 * into position, scale and alpha, which `Place` applies. An ordinary flyout ends in `Deactivate`,
 * either at the end of its life or after a second run of the clock that carries it to the score. A
 * persistent one winds the clock up and, once `Return` has set its flag, down again.
 */
#include "games/homerun/presentation/flyout.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeBaseball {

namespace {
// Holds `t` to 0..1, so a frame that overshoots a phase ends on its bound instead of beyond it.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void Flyout::Place(tivra::Vec2 at, float scale, float alpha) {
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = at;
    }
    Owner().SetLocalScale(scale);
    if (tivra::Label* label = text.TryGet()) {
        label->style.color = colour.WithAlpha(alpha);
    }
}

void Flyout::OnStart() {
    if (m_lifeTime < m_fadeInTime + m_fadeOutTime || m_lifeTime < m_scaleUpTime + m_scaleDownTime) {
        tivra::Log::Warning("effects on " + Owner().Name() + " can not be finished as they are greater than lifetime");
    }
}

void Flyout::Activate(const std::string& value, bool textUpdate) {
    if (m_active && !persistent) {
        if (textUpdate) {
            text->SetText(value);
        } else {
            tivra::Log::Warning("could not activate active flyout");
        }
        return;
    }
    m_active = true;
    returning = false;
    m_switchingSides = false;
    m_movingToScore = false;
    m_timer = 0;
    Owner().SetActive(true);
    text->SetText(value);
    // Placed at once, so the first frame shown does not keep the position, scale and alpha of the
    // last showing.
    Place(start + m_tempOffset, m_scaleBounds.x, m_alphaBounds.x);
}

// With the default times and bounds, 0.1 s gives 0.8 on the way up, and 1.05 s, halfway through
// the last 0.3 s, gives 0.8 on the way down. A flyout bound for the score skips the shrink here,
// since its flight does that.
float Flyout::UpdateScale() const {
    const float life = m_lifeTime;
    if (m_timer > life - m_scaleDownTime && !m_goToScore) {
        return Lerp(m_scaleBounds.y, m_scaleBounds.x, (m_timer - (life - m_scaleDownTime)) / m_scaleDownTime);
    }
    if (m_timer < m_scaleUpTime) {
        return Lerp(m_scaleBounds.x, m_scaleBounds.y, m_timer / m_scaleUpTime);
    }
    return 1;
}

void FlyoutPulsing::Activate(const std::string& value, bool) {
    m_active = true;
    returning = false;
    m_movingToScore = false;
    m_timer = 0;
    Owner().SetActive(true);
    text->SetText(value);
    Place(start, m_scaleStartBounds.x, 0);
}

// With the defaults the scale runs from 1.6 to 1.2 in the first 0.2 s, so 1.4 at 0.1 s, then is 1
// until the closing shrink.
float FlyoutPulsing::UpdateScale() const {
    const float life = m_lifeTime;
    if (m_timer > life - m_scaleDownTime && !m_goToScore) {
        return Lerp(m_scaleBounds.y, m_scaleBounds.x, (m_timer - (life - m_scaleDownTime)) / m_scaleDownTime);
    }
    if (m_timer < m_scaleUpTime) {
        return Lerp(m_scaleStartBounds.x, m_scaleStartBounds.y, m_timer / m_scaleUpTime);
    }
    return 1;
}

void Flyout::Deactivate() {
    m_active = false;
    m_movingToScore = false;
    returning = false;
    m_switchingSides = false;
    m_timer = 0;
    // The offset lasts for one showing, so it has to be set again before the next `Activate`.
    m_tempOffset = tivra::Vec2(0);
    Owner().SetActive(false);
}

// Only sets flags: `OnUpdate` runs the clock down from where it stands, so a banner called back
// halfway out turns round there.
void Flyout::Return(bool switchingSides) {
    if (m_active && persistent) {
        returning = true;
        m_switchingSides = switchingSides;
    }
}

void FlyoutPersistent::FollowHand(Handedness hand) {
    // A change of hand while the banner is hidden is not recorded, so a later call while it shows
    // still finds the difference.
    if (m_active && hand != m_handedness) {
        m_handedness = hand;
        Return(true);
    }
}

void Flyout::OnUpdate() {
    if (!m_active) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    if (persistent) {
        m_timer = returning ? std::max(0.0f, m_timer - dt) : std::min(m_lifeTime, m_timer + dt);
        const float t = m_timer / m_lifeTime;
        Place(start + m_endPoint * t, 1, t);
        // The exact comparison holds because `std::max` above stops the clock at 0.
        if (returning && m_timer == 0) {
            if (m_switchingSides) {
                // Out again on the other side, its drift mirrored.
                m_switchingSides = false;
                returning = false;
                start.x = -start.x;
                m_endPoint = -m_endPoint;
            } else {
                Deactivate();
            }
        }
        return;
    }
    if (m_movingToScore) {
        m_timer += dt;
        const float f = std::clamp(m_timer / m_scoreTime, 0.0f, 1.0f);
        // The point where the drift ended, so the flight begins without a jump.
        const tivra::Vec2 from = start + m_tempOffset + m_endPoint;
        Place(from + (scoreAt - from) * f, Lerp(m_scaleBounds.y, m_scaleBounds.x, f),
              Lerp(m_alphaBounds.y, m_alphaBounds.x, f));
        if (m_timer > m_scoreTime) {
            Deactivate();
        }
        return;
    }
    m_timer += dt;
    const float life = m_lifeTime;
    float alpha = m_alphaBounds.y;
    // Tested before the fade-in, so the fade-out wins where the two overlap.
    if (m_timer > life - m_fadeOutTime && !m_goToScore) {
        alpha = Lerp(m_alphaBounds.y, m_alphaBounds.x, (m_timer - (life - m_fadeOutTime)) / m_fadeOutTime);
    } else if (m_timer < m_fadeInTime) {
        alpha = Lerp(m_alphaBounds.x, m_alphaBounds.y, m_timer / m_fadeInTime);
    }
    const float scale = UpdateScale();
    Place(start + m_tempOffset + m_endPoint * std::clamp(m_timer / life, 0.0f, 1.0f), scale, alpha);
    if (m_timer >= life) {
        if (m_goToScore) {
            // The clock starts again from 0 because the flight is measured against `m_scoreTime`,
            // not the life.
            m_timer = 0;
            m_movingToScore = true;
        } else {
            Deactivate();
        }
    }
}

}  // namespace Tivra3PrimeBaseball
