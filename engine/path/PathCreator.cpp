/*
 * Holds the editable bezier and hands out a world-space sampling of it, made only when asked for.
 * Path() compares the transform's version with the one it last sampled at, while edits reset that
 * stored version and then raise the event. A run of edits without queries between them therefore
 * costs no sampling.
 */
#include "engine/path/PathCreator.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

THRONG_COMPONENT(PathCreator, PathCreator);

void PathCreator::Awake() {
  if (bezier_.Anchors().size() < 2) {
    Log::Warning("PathCreator on \"" + GetGameObject().Name() + "\": bezierPath/anchors needs at least two anchors");
  }
}

const VertexPath& PathCreator::Path() const {
  const Transform& transform = GetTransform();
  if (sampledVersion_ != transform.Version()) {
    path_ = VertexPath(bezier_, transform.LocalToWorld(), spacing_);
    sampledVersion_ = transform.Version();
  }
  return path_;
}

void PathCreator::Edited() {
  // Marked stale before the event is raised, so that a listener calling Path() already gets the
  // edited curve.
  sampledVersion_ = 0;
  PathUpdated.Invoke();
}

void PathCreator::SetBezierPath(BezierPath path) {
  bezier_ = std::move(path);
  Edited();
}

void PathCreator::SetAnchorPosition(int index, const Vec3& localPosition) {
  if (index < 0 || index >= static_cast<int>(bezier_.Anchors().size())) {
    Log::Warning("PathCreator on \"" + GetGameObject().Name() + "\": no anchor " + std::to_string(index));
    return;
  }
  bezier_.Anchors()[static_cast<size_t>(index)].position = localPosition;
  Edited();
}

void PathCreator::AddAnchor(const Vec3& localPosition) {
  bezier_.Anchors().push_back(BezierAnchor{localPosition, {}, {}});
  Edited();
}

void PathCreator::SetClosed(bool closed) {
  bezier_.SetClosed(closed);
  Edited();
}

}  // namespace engine
