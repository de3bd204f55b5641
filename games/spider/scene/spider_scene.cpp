#include "games/spider/scene/spider_scene.h"

namespace Tivra3PrimeSpider {

void BuildSpiderScene(tivra::Scene&) {}

}  // namespace Tivra3PrimeSpider
