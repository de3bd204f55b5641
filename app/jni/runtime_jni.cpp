// The runtime as a shared library for a Java host: the native side of com.tivra.runtime, and the host link that
// calls the host activity's methods by name.

#include <jni.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/game_catalogue.h"
#include "engine/core/log.h"
#include "sdk/bridge/engine_native_api.h"
#include "sdk/bridge/host_link.h"
#include "sdk/bridge/native_bridge.h"
#include "sdk/host/host_session.h"

#ifdef TIVRA_JNI_STAND_IN
#include "sdk/testing/stand_in_game.h"
#endif

namespace {

JavaVM* vm = nullptr;
std::unique_ptr<Tivra3PrimeAPI::HostSession> session;

JNIEnv* Env() {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

std::string Text(JNIEnv* env, jstring text) {
    if (!text) {
        return "";
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

// Takes a pending Java exception as a C++ one.
void Rethrow(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) {
        return;
    }
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string message = what;
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (!env->ExceptionCheck() && text) {
        message += ": " + Text(env, text);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(error);
    env->DeleteLocalRef(throwable);
    throw std::runtime_error(message);
}

// Calls the host activity's instance method by name, with a fresh class and instance handle each time.
class JavaHostLink : public Tivra3PrimeAPI::HostLink {
public:
    void Call(const std::string& methodName, const std::vector<Tivra3PrimeAPI::HostArg>& args) override {
        JNIEnv* env = Env();
        env->PushLocalFrame(32);
        try {
            jclass activity = env->FindClass("com/pennoria/bridge/OverrideEngineActivity");
            Rethrow(env, "no host activity class");
            jfieldID field =
                env->GetStaticFieldID(activity, "instance", "Lcom/pennoria/bridge/OverrideEngineActivity;");
            Rethrow(env, "no static field instance");
            jobject instance = env->GetStaticObjectField(activity, field);
            if (!instance) {
                throw std::runtime_error("the host activity's instance is null");
            }
            std::string signature = "(";
            std::vector<jvalue> values;
            for (const auto& arg : args) {
                jvalue value{};
                if (const auto* text = std::get_if<std::string>(&arg)) {
                    signature += "Ljava/lang/String;";
                    value.l = env->NewStringUTF(text->c_str());
                } else if (const auto* flag = std::get_if<bool>(&arg)) {
                    signature += "Z";
                    value.z = *flag ? JNI_TRUE : JNI_FALSE;
                } else if (const auto* number = std::get_if<float>(&arg)) {
                    signature += "F";
                    value.f = *number;
                } else {
                    signature += "Lcom/pennoria/bridge/EngineAndroidBridgeAPI;";
                    jclass proxy = env->FindClass("com/tivra/runtime/NativeBridgeProxy");
                    Rethrow(env, "no proxy class");
                    value.l = env->NewObject(proxy, env->GetMethodID(proxy, "<init>", "()V"));
                    Rethrow(env, "the proxy could not be made");
                }
                values.push_back(value);
            }
            signature += ")V";
            jmethodID method = env->GetMethodID(activity, methodName.c_str(), signature.c_str());
            Rethrow(env, "no host method " + methodName + signature);
            env->CallVoidMethodA(instance, method, values.data());
            Rethrow(env, "the host method " + methodName + " failed");
        } catch (...) {
            env->PopLocalFrame(nullptr);
            throw;
        }
        env->PopLocalFrame(nullptr);
    }
};

template <typename F>
void Guarded(JNIEnv* env, F work) {
    try {
        work();
    } catch (const std::exception& e) {
        jclass error = env->FindClass("java/lang/IllegalStateException");
        env->ThrowNew(error, e.what());
    }
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* javaVm, void*) {
    vm = javaVm;
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tivra_runtime_Runtime_start(JNIEnv* env, jclass, jstring dataFolder, jint width,
                                                            jint height, jlong entropy) {
    Guarded(env, [&] {
        if (session) {
            throw std::runtime_error("the runtime is running already");
        }
        tivra_app::RegisterAllGames();
#ifdef TIVRA_JNI_STAND_IN
        StandIn::Register();
#endif
        Tivra3PrimeAPI::HostSession::Options options;
        options.dataFolder = Text(env, dataFolder);
        options.width = width;
        options.height = height;
        options.entropy = uint64_t(entropy);
        options.link = std::make_shared<JavaHostLink>();
        // Log lines go to standard error, as on a device's console.
        session = std::make_unique<Tivra3PrimeAPI::HostSession>(options, [](const tivra::Value& event) {
            if (event.Has("log")) {
                fprintf(stderr, "[%s] %s\n", event["log"].AsString().c_str(), event["text"].AsString().c_str());
            }
        });
    });
}

JNIEXPORT void JNICALL Java_com_tivra_runtime_Runtime_sendMessage(JNIEnv* env, jclass, jstring objectName,
                                                                  jstring method, jstring text) {
    Guarded(env, [&] {
        if (!session) {
            throw std::runtime_error("the runtime is not running");
        }
        std::string object = Text(env, objectName);
        if (object != Tivra3PrimeAPI::NativeBridge::ObjectName()) {
            throw std::runtime_error("no scene object " + object);
        }
        session->Send(Text(env, method), Text(env, text));
    });
}

JNIEXPORT void JNICALL Java_com_tivra_runtime_Runtime_step(JNIEnv* env, jclass, jint frames) {
    Guarded(env, [&] {
        if (!session) {
            throw std::runtime_error("the runtime is not running");
        }
        session->Step(frames);
    });
}

JNIEXPORT void JNICALL Java_com_tivra_runtime_Runtime_stop(JNIEnv* env, jclass) {
    Guarded(env, [&] { session.reset(); });
}

JNIEXPORT jstring JNICALL Java_com_tivra_runtime_NativeBridgeProxy_getReplayFilePath(JNIEnv* env, jobject,
                                                                                     jstring entryId) {
    std::string path = Tivra3PrimeAPI::EngineAndroidNativeAPI().getReplayFilePath(Text(env, entryId));
    return env->NewStringUTF(path.c_str());
}

JNIEXPORT jstring JNICALL Java_com_tivra_runtime_NativeBridgeProxy_getDailyRewardFutureTime(JNIEnv* env, jobject) {
    return env->NewStringUTF(Tivra3PrimeAPI::EngineAndroidNativeAPI().getDailyRewardFutureTime().c_str());
}

JNIEXPORT void JNICALL Java_com_tivra_runtime_NativeBridgeProxy_appAction(JNIEnv* env, jobject, jstring json) {
    // The host may call from its own thread: the action is carried over to the main thread.
    Tivra3PrimeAPI::EngineAndroidNativeAPI().appAction(Text(env, json));
}

}  // extern "C"
