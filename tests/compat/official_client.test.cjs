// The local cloud used by the official JavaScript client as an application
// would use it, in both realtime protocol versions: sign-up confirmed through
// the mail folder, reads and writes under row-level security, storage, an
// edge function, change subscriptions and broadcasts.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { randomUUID } = require('node:crypto');
const { after, before, describe, it } = require('node:test');

const { client, mailedCode, startCloud, subscribed, until } = require('./lib/compat.cjs');

let cloud;

before(async () => {
  cloud = await startCloud();
  await cloud.applySql(path.join(__dirname, 'compat_tables.sql'));
});

after(async () => {
  await cloud?.stop();
});

// A new user signed up, confirmed with the mailed code and signed in.
async function confirmedUser(vsn, label) {
  const supabase = client(cloud, vsn);
  const email = `compat-${label}-${randomUUID()}@example.org`;
  const password = `pw-${randomUUID()}`;
  const signUp = await supabase.auth.signUp({ email, password });
  assert.equal(signUp.error, null);
  assert.equal(signUp.data.session, null, 'sign-up waits for the confirmation');
  const verified = await supabase.auth.verifyOtp({ email, token: mailedCode(cloud, email), type: 'signup' });
  assert.equal(verified.error, null);
  assert.ok(verified.data.session?.access_token);
  return { supabase, id: verified.data.user.id, email };
}

function ok(result) {
  assert.equal(result.error, null, JSON.stringify(result.error));
  return result.data;
}

describe('official client', { concurrency: true }, () => {
  for (const vsn of ['1.0.0', '2.0.0']) {
    describe(`realtime vsn ${vsn}`, { concurrency: false }, () => {
      let alice;
      let bob;
      const topic = `topic-${randomUUID()}`;

      after(async () => {
        for (const user of [alice, bob]) {
          if (!user) continue;
          await user.supabase.removeAllChannels();
          user.supabase.realtime.disconnect();
        }
      });

      it('signs up and confirms through the mail folder', async () => {
        [alice, bob] = await Promise.all([confirmedUser(vsn, 'alice'), confirmedUser(vsn, 'bob')]);
        const { data } = await alice.supabase.auth.getUser();
        assert.equal(data.user.email, alice.email);
      });

      it('writes and reads under row-level security', async () => {
        const mine = ok(await alice.supabase.from('compat_notes')
          .insert([{ topic, body: 'shared', shared: true }, { topic, body: 'private', shared: false }])
          .select('id, body, user_id').order('id'));
        assert.deepEqual(mine.map((row) => row.user_id), [alice.id, alice.id]);

        const seen = ok(await bob.supabase.from('compat_notes').select('body').eq('topic', topic).order('id'));
        assert.deepEqual(seen, [{ body: 'shared' }], 'the private note stays hidden');
        const foreign = ok(await bob.supabase.from('compat_notes').update({ body: 'taken' }).eq('id', mine[0].id).select());
        assert.deepEqual(foreign, [], "another user's note cannot be changed");
        const own = ok(await alice.supabase.from('compat_notes').update({ body: 'edited' }).eq('id', mine[1].id).select('body'));
        assert.deepEqual(own, [{ body: 'edited' }]);

        const page = ok(await alice.supabase.from('compat_notes').select('body')
          .eq('topic', topic).in('body', ['shared', 'edited']).order('id', { ascending: false }).range(0, 0));
        assert.deepEqual(page, [{ body: 'edited' }]);
      });

      it('uploads a file and reads it through a signed URL', async () => {
        const file = `${alice.id}/compat-${vsn}.txt`;
        const bytes = Buffer.from(`hello from ${vsn}`);
        ok(await alice.supabase.storage.from('note-photo').upload(file, bytes, { contentType: 'text/plain' }));
        const { signedUrl } = ok(await alice.supabase.storage.from('note-photo').createSignedUrl(file, 60));
        const response = await fetch(signedUrl);
        assert.equal(response.status, 200);
        assert.equal(await response.text(), bytes.toString());
        const refused = await bob.supabase.storage.from('note-photo').upload(`${alice.id}/intruder.txt`, bytes);
        assert.notEqual(refused.error, null, "another user's folder takes no upload");
      });

      it('calls an edge function', async () => {
        // The voice note stand-in reads the text track a recording carries.
        const audio = Buffer.from('HORTANA-TEXT-TRACK\nPlums are ripe. Task: pick them').toString('base64');
        const note = ok(await alice.supabase.functions.invoke('note-voice', {
          body: { audio_base64: audio, mime: 'audio/m4a', lang: 'en' },
        }));
        assert.equal(note.transcript, 'Plums are ripe. Task: pick them');
        assert.equal(note.markdown, 'Plums are ripe.\n\n- [ ] pick them');
      });

      it("hears its own rows' changes through a filter, never another user's private row", async () => {
        const events = [];
        const channel = alice.supabase.channel(`notes-${vsn}`).on('postgres_changes',
          { event: '*', schema: 'public', table: 'compat_notes', filter: `topic=eq.${topic}-live` },
          (payload) => events.push(payload));
        await subscribed(channel);

        // Bob's private row comes before his shared one: it had its turn and was never sent.
        ok(await bob.supabase.from('compat_notes').insert({ topic: `${topic}-live`, body: 'bob private' }));
        ok(await bob.supabase.from('compat_notes').insert({ topic: `${topic}-live`, body: 'bob shared', shared: true }));
        const [row] = ok(await alice.supabase.from('compat_notes').insert({
          topic: `${topic}-live`, body: 'first', score: 4.5, tags: ['pear', 'plum'], details: { beds: 2 },
        }).select('id'));
        // A change is re-read as it is delivered: the next write waits for it.
        await until(() => events.length >= 2, 5000, 'the inserts');
        ok(await alice.supabase.from('compat_notes').update({ body: 'second', shared: true }).eq('id', row.id));
        await until(() => events.length >= 3, 5000, 'the update');
        ok(await alice.supabase.from('compat_notes').delete().eq('id', row.id));
        await until(() => events.length >= 4, 5000, 'the delete');

        assert.deepEqual(events.map((e) => [e.eventType, e.new.body ?? null]),
          [['INSERT', 'bob shared'], ['INSERT', 'first'], ['UPDATE', 'second'], ['DELETE', null]]);
        const [, inserted, updated, deleted] = events;
        for (const event of events) {
          assert.equal(event.schema, 'public');
          assert.equal(event.table, 'compat_notes');
          assert.equal(event.errors, null);
          assert.match(event.commit_timestamp, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d/);
        }
        assert.equal(inserted.new.id, row.id);
        assert.equal(inserted.new.user_id, alice.id);
        assert.equal(inserted.new.shared, false);
        assert.equal(inserted.new.score, 4.5);
        assert.deepEqual(inserted.new.tags, ['pear', 'plum']);
        assert.deepEqual(inserted.new.details, { beds: 2 });
        assert.equal(typeof inserted.new.created_at, 'string');
        assert.deepEqual(inserted.old, {});
        assert.equal(updated.new.shared, true);
        assert.deepEqual(updated.old, { id: row.id }, 'the old row by its replica identity, the primary key');
        assert.deepEqual(deleted.new, {});
        assert.deepEqual(deleted.old, { id: row.id });
        await alice.supabase.removeChannel(channel);
      });

      it('carries a broadcast to a second client', async () => {
        const room = `room-${vsn}-${randomUUID()}`;
        const heard = [];
        const listener = alice.supabase.channel(room)
          .on('broadcast', { event: 'wave' }, (message) => heard.push(message));
        const speaker = bob.supabase.channel(room, { config: { broadcast: { ack: true } } });
        await Promise.all([subscribed(listener), subscribed(speaker)]);
        const sent = await speaker.send({ type: 'broadcast', event: 'wave', payload: { hand: 'left' } });
        assert.equal(sent, 'ok');
        await until(() => heard.length === 1, 5000, 'the broadcast');
        assert.deepEqual(heard[0].payload, { hand: 'left' });
        assert.equal(heard[0].event, 'wave');
      });
    });
  }
});
