#include "scene/scene_form.h"

#include "scene/room_table_picture.h"

void setSceneForm(TTLMApplication* form) {
    sceneapp = form;
    forgetRoomAndTable(); // drawn with another form's pictures
}
