// The runtime as a shared library for a Java host: the native side of com.tivra.runtime, and the host link that
// calls the host activity's methods by name.

#include <jni.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "app/game_catalogue.h"
#include "app/hosts/legacy_screen.h"
#include "engine/core/log.h"
#include "framework/platform/android_link.h"
#include "sdk/bridge/engine_native_api.h"
#include "sdk/bridge/host_link.h"
#include "sdk/bridge/native_bridge.h"
#include "sdk/host/host_session.h"

#ifdef TIVRA_JNI_STAND_IN
#include "sdk/testing/stand_in_game.h"
#endif

namespace {

// JNI_OnLoad sets this before Java can call a native method here. The VM pointer is good on every
// thread, while a JNIEnv belongs to one thread, so the VM is kept and Env() asks it for the env.
JavaVM* vm = nullptr;
// The one runtime of the process: start makes it, stop drops it, and sendMessage and step throw
// while it is null.
std::unique_ptr<Tivra3PrimeAPI::HostSession> session;

JNIEnv* Env() {
    JNIEnv* env = nullptr;
    // GetEnv fails on a thread the VM doesn't know yet, such as one made in native code. Attaching
    // gives the thread an env, and later calls on it succeed at GetEnv.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

// Copies a Java string into a std::string, so the text outlives the local reference and can be
// used on another thread. A null string reads as empty, so callers can't tell null from "".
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
    // With nothing pending this returns at once, so it can stand after a JNI call as a plain
    // check.
    if (!env->ExceptionCheck()) {
        return;
    }
    jthrowable error = env->ExceptionOccurred();
    // The exception is cleared before the lookups below, because JNI allows only a few calls while
    // one is pending. The reference taken above keeps the throwable usable for toString.
    env->ExceptionClear();
    std::string message = what;
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
    // toString is Java code and may itself throw or return null; the message then stays at the
    // bare description. Otherwise it reads like "vibrate failed: java.lang.SecurityException:
    // ...".
    if (!env->ExceptionCheck() && text) {
        message += ": " + Text(env, text);
    }
    // Clears whatever toString left behind, so that no Java exception is pending while the C++ one
    // unwinds and Guarded later makes a new Java exception from it.
    env->ExceptionClear();
    env->DeleteLocalRef(error);
    env->DeleteLocalRef(throwable);
    throw std::runtime_error(message);
}

// Calls the host activity's instance method by name, with a fresh class and instance handle each time.
class JavaHostLink : public Tivra3PrimeAPI::HostLink {
public:
    void Call(const std::string& methodName, const std::vector<Tivra3PrimeAPI::HostArg>& args) override {
        // Invoke returns a HostResult for every kind of call, so the void call hands back an empty
        // one, which is dropped here.
        Invoke(methodName, args, "V", [](JNIEnv* env, jobject instance, jmethodID method, const jvalue* values) {
            env->CallVoidMethodA(instance, method, values);
            return HostResult{};
        });
    }

    HostResult CallForResult(const std::string& methodName, const std::vector<Tivra3PrimeAPI::HostArg>& args,
                             ResultKind kind) override {
        // Each kind pairs a return signature with the call that reads that type, and the two must
        // be changed together: the signature picks the Java method, the call decides how its
        // answer is read. A value matching no case reaches the throw below.
        switch (kind) {
            case ResultKind::Text:
                return Invoke(methodName, args, "Ljava/lang/String;",
                              [](JNIEnv* env, jobject instance, jmethodID method, const jvalue* values) {
                                  auto text = static_cast<jstring>(env->CallObjectMethodA(instance, method, values));
                                  // A pending exception is left in place for Invoke to turn into a
                                  // C++ one; reading the string while it is pending isn't allowed.
                                  // A null answer without an exception becomes an empty text.
                                  if (env->ExceptionCheck() || !text) {
                                      return HostResult{std::string()};
                                  }
                                  const char* chars = env->GetStringUTFChars(text, nullptr);
                                  HostResult result{std::string(chars ? chars : "")};
                                  if (chars) {
                                      env->ReleaseStringUTFChars(text, chars);
                                  }
                                  return result;
                              });
            case ResultKind::Flag:
                return Invoke(methodName, args, "Z",
                              [](JNIEnv* env, jobject instance, jmethodID method, const jvalue* values) {
                                  return HostResult{env->CallBooleanMethodA(instance, method, values) == JNI_TRUE};
                              });
            case ResultKind::Number:
                return Invoke(methodName, args, "F",
                              [](JNIEnv* env, jobject instance, jmethodID method, const jvalue* values) {
                                  return HostResult{float(env->CallFloatMethodA(instance, method, values))};
                              });
        }
        throw std::runtime_error("no such kind of answer");
    }

private:
    // Finds the activity through its static instance field, builds the method's signature from the
    // argument types, looks the method up and lets the given function make the typed call.
    // Failures on the way leave as C++ exceptions, with the Java one already cleared.
    template <typename Make>
    HostResult Invoke(const std::string& methodName, const std::vector<Tivra3PrimeAPI::HostArg>& args,
                      const char* returnSignature, Make call) {
        JNIEnv* env = Env();
        // Local references made from here on are freed by PopLocalFrame. Without the frame they
        // would last until control returns to Java, which on a natively attached thread may never
        // happen.
        env->PushLocalFrame(32);
        try {
            jclass activity = env->FindClass("com/pennoria/bridge/OverrideEngineActivity");
            Rethrow(env, "no host activity class");
            jfieldID field =
                env->GetStaticFieldID(activity, "instance", "Lcom/pennoria/bridge/OverrideEngineActivity;");
            Rethrow(env, "no static field instance");
            jobject instance = env->GetStaticObjectField(activity, field);
            // Reading a null field raises no Java exception, so it needs a test of its own.
            if (!instance) {
                throw std::runtime_error("the host activity's instance is null");
            }
            // The signature grows with the arguments: a text and a flag for a void method give
            // "(Ljava/lang/String;Z)V". The values are pushed in the same order, which is all that
            // ties them to their types.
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
                    // The A-form calls read arguments from jvalue, so a float goes in as it is,
                    // without the promotion to double of a variadic call.
                    value.f = *number;
                } else {
                    // The remaining kind of argument becomes a new NativeBridgeProxy, whose native
                    // methods are defined at the end of the extern block. The signature names the
                    // type the host method declares, not the proxy's own class, because the lookup
                    // compares declared types.
                    signature += "Lcom/pennoria/bridge/EngineAndroidBridgeAPI;";
                    jclass proxy = env->FindClass("com/tivra/runtime/NativeBridgeProxy");
                    Rethrow(env, "no proxy class");
                    value.l = env->NewObject(proxy, env->GetMethodID(proxy, "<init>", "()V"));
                    Rethrow(env, "the proxy could not be made");
                }
                values.push_back(value);
            }
            signature += ")";
            signature += returnSignature;
            // Name, argument types and return type must all match exactly. A host method that
            // takes an int where a float is sent isn't found, and the message shows the full
            // signature that was looked for.
            jmethodID method = env->GetMethodID(activity, methodName.c_str(), signature.c_str());
            Rethrow(env, "no host method " + methodName + signature);
            HostResult result = call(env, instance, method, values.data());
            // After a Java exception the returned value means nothing, so the check comes before
            // the result is passed on.
            Rethrow(env, "the host method " + methodName + " failed");
            // The answer is already held in C++ values by now, so freeing the Java references
            // can't harm it.
            env->PopLocalFrame(nullptr);
            return result;
        } catch (...) {
            env->PopLocalFrame(nullptr);
            throw;
        }
    }
};

// Helpers of the Android link: each call runs in a local frame of its own.
template <typename F>
std::invoke_result_t<F, JNIEnv*> Framed(F work) {
    // The work must return a plain C++ value: a jobject would be freed by the pop before the
    // caller saw it. It can't return void either, because the result is held across the pop, so
    // the work of void methods below returns 0.
    JNIEnv* env = Env();
    env->PushLocalFrame(32);
    try {
        auto result = work(env);
        env->PopLocalFrame(nullptr);
        return result;
    } catch (...) {
        env->PopLocalFrame(nullptr);
        throw;
    }
}
// The returned reference is local and belongs to the caller's frame, so this is called from inside
// Framed and the result isn't kept beyond it.
jobject Activity(JNIEnv* env) {
    jclass activity = env->FindClass("com/pennoria/bridge/OverrideEngineActivity");
    Rethrow(env, "no host activity class");
    jfieldID field = env->GetStaticFieldID(activity, "instance", "Lcom/pennoria/bridge/OverrideEngineActivity;");
    Rethrow(env, "no static field instance");
    jobject instance = env->GetStaticObjectField(activity, field);
    if (!instance) {
        throw std::runtime_error("the host activity's instance is null");
    }
    return instance;
}
jobject Vibrator(JNIEnv* env) {
    jobject activity = Activity(env);
    // The methods are looked up on the object's own class, which also finds those it inherits,
    // getSystemService among them.
    jclass context = env->GetObjectClass(activity);
    jobject service = env->CallObjectMethod(
        activity, env->GetMethodID(context, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;"),
        env->NewStringUTF("vibrator"));
    Rethrow(env, "getSystemService failed");
    // The service may be null where the device offers none; the callers test for that before using
    // it.
    return service;
}
jlongArray Longs(JNIEnv* env, const std::vector<int64_t>& values) {
    jlongArray array = env->NewLongArray(jsize(values.size()));
    // The JNI call wants a pointer to jlong, which may be a different type from int64_t though
    // equally wide, so the values are copied element by element.
    std::vector<jlong> copy(values.begin(), values.end());
    env->SetLongArrayRegion(array, 0, jsize(copy.size()), copy.data());
    return array;
}
jintArray Ints(JNIEnv* env, const std::vector<int32_t>& values) {
    jintArray array = env->NewIntArray(jsize(values.size()));
    std::vector<jint> copy(values.begin(), values.end());
    env->SetIntArrayRegion(array, 0, jsize(copy.size()), copy.data());
    return array;
}

// The device side of haptics, sharing and links, through the Android classes; installed only where they exist.
class JniAndroidLink : public TivProto::AndroidLink {
public:
    static bool OnAndroid(JNIEnv* env) {
        // Off Android the lookup fails with a Java exception, which is the expected answer "no"
        // and is cleared so that start can go on. This runs outside Framed, so the found class is
        // released by hand.
        jclass vibrator = env->FindClass("android/os/Vibrator");
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            return false;
        }
        env->DeleteLocalRef(vibrator);
        return vibrator != nullptr;
    }

    std::string OperatingSystem() override {
        return Framed([&](JNIEnv* env) {
            jclass version = env->FindClass("android/os/Build$VERSION");
            Rethrow(env, "no Build.VERSION");
            jint level = env->GetStaticIntField(version, env->GetStaticFieldID(version, "SDK_INT", "I"));
            auto release = static_cast<jstring>(
                env->GetStaticObjectField(version, env->GetStaticFieldID(version, "RELEASE", "Ljava/lang/String;")));
            Rethrow(env, "no Build.VERSION fields");
            // Release "14" at level 34 gives "Android OS 14 / API-34".
            return "Android OS " + Text(env, release) + " / API-" + std::to_string(level);
        });
    }
    bool HasVibrator() override {
        return Framed([&](JNIEnv* env) {
            jobject vibrator = Vibrator(env);
            if (!vibrator) {
                return false;
            }
            jclass type = env->GetObjectClass(vibrator);
            bool has = env->CallBooleanMethod(vibrator, env->GetMethodID(type, "hasVibrator", "()Z"));
            Rethrow(env, "hasVibrator failed");
            return has;
        });
    }
    void VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                         int32_t repeat) override {
        Framed([&](JNIEnv* env) {
            jobject vibrator = Vibrator(env);
            // Without a vibrator the request is dropped silently; only a failing Java call is
            // reported as an error.
            if (!vibrator) {
                return 0;
            }
            jclass effectClass = env->FindClass("android/os/VibrationEffect");
            Rethrow(env, "no VibrationEffect");
            // "([J[II)" stands for a long array, an int array and an int. Android rejects timings
            // and amplitudes of different lengths, which surfaces here as "createWaveform failed".
            jmethodID create =
                env->GetStaticMethodID(effectClass, "createWaveform", "([J[II)Landroid/os/VibrationEffect;");
            jobject effect =
                env->CallStaticObjectMethod(effectClass, create, Longs(env, timings), Ints(env, amplitudes), repeat);
            Rethrow(env, "createWaveform failed");
            jclass type = env->GetObjectClass(vibrator);
            env->CallVoidMethod(vibrator, env->GetMethodID(type, "vibrate", "(Landroid/os/VibrationEffect;)V"), effect);
            Rethrow(env, "vibrate failed");
            return 0;
        });
    }
    void VibratePattern(const std::vector<int64_t>& timings, int32_t repeat) override {
        Framed([&](JNIEnv* env) {
            jobject vibrator = Vibrator(env);
            if (!vibrator) {
                return 0;
            }
            jclass type = env->GetObjectClass(vibrator);
            // This is the older form of vibrate, which takes the timings directly, so it works
            // without the VibrationEffect class and carries no amplitudes.
            env->CallVoidMethod(vibrator, env->GetMethodID(type, "vibrate", "([JI)V"), Longs(env, timings), repeat);
            Rethrow(env, "vibrate failed");
            return 0;
        });
    }
    void ShareFile(const std::string& filePath) override {
        Framed([&](JNIEnv* env) {
            jclass utils = env->FindClass("com/lumora/androidgameutils/AndroidGameUtils");
            Rethrow(env, "no AndroidGameUtils");
            // The helper is built anew for each share, around the activity that is current at that
            // moment.
            jobject helper =
                env->NewObject(utils, env->GetMethodID(utils, "<init>", "(Landroid/app/Activity;)V"), Activity(env));
            Rethrow(env, "AndroidGameUtils could not be made");
            env->CallVoidMethod(helper, env->GetMethodID(utils, "shareFile", "(Ljava/lang/String;)V"),
                                env->NewStringUTF(filePath.c_str()));
            Rethrow(env, "shareFile failed");
            return 0;
        });
    }
    float ScreenDotsPerInch() override {
        return Framed([&](JNIEnv* env) {
            jobject activity = Activity(env);
            jclass context = env->GetObjectClass(activity);
            jobject resources = env->CallObjectMethod(
                activity, env->GetMethodID(context, "getResources", "()Landroid/content/res/Resources;"));
            // Each step is checked before the next, because the following GetObjectClass needs a
            // real object. The chain runs from activity to resources to display metrics.
            Rethrow(env, "getResources failed");
            jclass resourcesClass = env->GetObjectClass(resources);
            jobject metrics = env->CallObjectMethod(
                resources, env->GetMethodID(resourcesClass, "getDisplayMetrics", "()Landroid/util/DisplayMetrics;"));
            Rethrow(env, "getDisplayMetrics failed");
            jclass metricsClass = env->GetObjectClass(metrics);
            // Only the horizontal density is read, and it stands for the whole screen.
            float xdpi = env->GetFloatField(metrics, env->GetFieldID(metricsClass, "xdpi", "F"));
            Rethrow(env, "no DisplayMetrics.xdpi");
            return xdpi;
        });
    }
    void OpenURL(const std::string& url) override {
        Framed([&](JNIEnv* env) {
            jclass uriClass = env->FindClass("android/net/Uri");
            jobject uri = env->CallStaticObjectMethod(
                uriClass, env->GetStaticMethodID(uriClass, "parse", "(Ljava/lang/String;)Landroid/net/Uri;"),
                env->NewStringUTF(url.c_str()));
            jclass intentClass = env->FindClass("android/content/Intent");
            jobject intent = env->NewObject(
                intentClass, env->GetMethodID(intentClass, "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V"),
                env->NewStringUTF("android.intent.action.VIEW"), uri);
            Rethrow(env, "no link intent");
            jobject activity = Activity(env);
            jclass activityClass = env->GetObjectClass(activity);
            env->CallVoidMethod(
                activity, env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V"), intent);
            // When no installed app can open the address, startActivity throws, and the caller
            // gets that as a C++ exception.
            Rethrow(env, "startActivity failed");
            return 0;
        });
    }
};

// A C++ exception must not cross into Java frames, so it is turned into an IllegalStateException
// with the same message. ThrowNew only marks it as pending; Java sees it once the native method
// returns, so nothing should follow Guarded in its callers.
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

// The VM calls this when the library is loaded. The version returned is the one Env() asks for,
// and the two should stay the same.
JNIEXPORT jint JNI_OnLoad(JavaVM* javaVm, void*) {
    vm = javaVm;
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tivra_runtime_Runtime_start(JNIEnv* env, jclass, jstring dataFolder, jint width,
                                                            jint height, jlong entropy) {
    Guarded(env, [&] {
        // Tested before anything is registered or installed, so a second start leaves the running
        // session untouched. After stop, a new start is accepted.
        if (session) {
            throw std::runtime_error("the runtime is running already");
        }
        // Does nothing after its first call, so starting again in the same process doesn't
        // register the games twice.
        tivra_app::RegisterAllGames();
#ifdef TIVRA_JNI_STAND_IN
        StandIn::Register();
#endif
        Tivra3PrimeAPI::HostSession::Options options;
        options.dataFolder = Text(env, dataFolder);
        options.width = width;
        options.height = height;
        // The conversion keeps the bits of the signed Java long: -1 becomes 0xFFFFFFFFFFFFFFFF.
        options.entropy = uint64_t(entropy);
        options.link = std::make_shared<JavaHostLink>();
        // On a phone, vibration and sharing go to Android, and the screen's density comes from its display
        // metrics; a desktop JVM has no such classes: they are recorded, and no density is reported.
        if (JniAndroidLink::OnAndroid(env)) {
            auto android = std::make_shared<JniAndroidLink>();
            TivProto::AndroidLink::Install(android);
            // A density that can't be read is no reason to refuse the start: the option keeps its
            // default and a warning is logged.
            try {
                options.dotsPerInch = android->ScreenDotsPerInch();
            } catch (const std::exception& e) {
                tivra::Log::Warning(std::string("the screen's density could not be read: ") + e.what());
            }
        }
        // Log lines go to standard error, as on a device's console.
        session = std::make_unique<Tivra3PrimeAPI::HostSession>(options, [](const tivra::Value& event) {
            // Events without a "log" field are ignored, since the host gets its messages through
            // the link. A log of "a" with text "b" prints "[a] b".
            if (event.Has("log")) {
                fprintf(stderr, "[%s] %s\n", event["log"].AsString().c_str(), event["text"].AsString().c_str());
            }
        });
        // Comes after the session is made, because it copies the display's size and density as
        // they are at that moment.
        tivra_app::SyncLegacyScreen();
    });
}

JNIEXPORT void JNICALL Java_com_tivra_runtime_Runtime_sendMessage(JNIEnv* env, jclass, jstring objectName,
                                                                  jstring method, jstring text) {
    Guarded(env, [&] {
        if (!session) {
            throw std::runtime_error("the runtime is not running");
        }
        std::string object = Text(env, objectName);
        // The name must equal the bridge's present object name, so a message addressed to another
        // object is refused with an exception instead of being delivered to the wrong place.
        if (object != Tivra3PrimeAPI::NativeBridge::ObjectName()) {
            throw std::runtime_error("no scene object " + object);
        }
        // A null method or text arrives as an empty string.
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
    // Destroys the session; with none running this does nothing, so stop may be called twice.
    Guarded(env, [&] { session.reset(); });
}

JNIEXPORT jstring JNICALL Java_com_tivra_runtime_NativeBridgeProxy_getReplayFilePath(JNIEnv* env, jobject,
                                                                                     jstring entryId) {
    // Called on the proxy that Invoke hands to the host. It asks the native API directly and
    // doesn't look at the session.
    std::string path = Tivra3PrimeAPI::EngineAndroidNativeAPI().getReplayFilePath(Text(env, entryId));
    return env->NewStringUTF(path.c_str());
}

JNIEXPORT jstring JNICALL Java_com_tivra_runtime_NativeBridgeProxy_getDailyRewardFutureTime(JNIEnv* env, jobject) {
    // NewStringUTF copies the characters, so the temporary string may end with this statement.
    return env->NewStringUTF(Tivra3PrimeAPI::EngineAndroidNativeAPI().getDailyRewardFutureTime().c_str());
}

JNIEXPORT void JNICALL Java_com_tivra_runtime_NativeBridgeProxy_appAction(JNIEnv* env, jobject, jstring json) {
    // The host may call from its own thread: the action is carried over to the main thread.
    Tivra3PrimeAPI::EngineAndroidNativeAPI().appAction(Text(env, json));
}

}  // extern "C"
